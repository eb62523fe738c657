/*
 * Runs a program through one shell command in the temporary folder: the script is written first,
 * and the output is read back as a file afterwards.
 */
#include "tests/support/headless_folder.h"

#include <sys/wait.h>

#include <cstdlib>

#include "tests/support/files.h"

namespace kv9::tests {

HeadlessFolder::HeadlessFolder(std::string_view label, const std::filesystem::path& source) : folder_(label) {
  std::filesystem::copy(source, dir(), std::filesystem::copy_options::recursive);
}

int HeadlessFolder::run(std::string_view program, std::string_view script, std::string_view environment) {
  writeFile(dir() / "script.txt", script);
  // env removes the -u names before it sets any, so `environment` can set KV9_DRIVE again;
  // KV9_HOST and KV9_SCRIPT come after it and win over the same names there.
  const std::string command = "cd '" + dir().string() + "' && env -u COMSPEC -u KV9_DEVICE_FD -u KV9_MACHINE -u KV9_DRIVE -u KV9_DRIVE_WRITES " +
                              std::string(environment) + " KV9_HOST=headless KV9_SCRIPT=script.txt " +
                              (program.starts_with('/') ? "" : "./") + std::string(program) + " > out.txt 2>&1";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string HeadlessFolder::file(const std::filesystem::path& name) const { return readFile(dir() / name); }

}  // namespace kv9::tests
