/*
 * Reads the environment variables that select a headless run and loads the script text.
 * scriptFromEnvironment() passes the named file to loadScriptFile(), which limits the size but
 * leaves the syntax to the parser.
 */
#include "platform/host/headless/environment.h"

#include <cstdlib>
#include <fstream>
#include <string_view>

#include "platform/host/headless/script.h"
#include "platform/machine/host_state.h"

namespace kv9::host {

bool headlessSelected() {
  const char* value = std::getenv(kHostVariable);
  return value != nullptr && std::string_view(value) == "headless";
}

std::string loadScriptFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw ScriptError(0, "cannot read the script " + path.string());
  std::string text;
  // One byte more than fits tells a script that is too long.
  text.resize(pc::HostState::kScriptCapacity + 1);
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  // A file shorter than the buffer sets eof and fail, which is normal here: the count read gives
  // the length, and only bad() means an error.
  text.resize(static_cast<size_t>(in.gcount()));
  if (in.bad()) throw ScriptError(0, "cannot read the script " + path.string());
  if (text.size() > pc::HostState::kScriptCapacity) {
    throw ScriptError(0, "the script " + path.string() + " is longer than 64 KiB");
  }
  return text;
}

std::string scriptFromEnvironment() {
  const char* name = std::getenv(kScriptVariable);
  // An empty value counts as unset.
  if (name == nullptr || *name == '\0') {
    throw ScriptError(0, std::string("the headless host needs a script: set ") + kScriptVariable);
  }
  return loadScriptFile(name);
}

}  // namespace kv9::host
