// The headless host's script parser on any text: a bad script is a
// ScriptError and nothing else.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/host/headless/script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    (void)kv9::host::parseScript(std::string_view(reinterpret_cast<const char*>(data), size));
  } catch (const kv9::host::ScriptError&) {
  }
  return 0;
}
