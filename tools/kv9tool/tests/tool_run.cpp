/*
 * Runs the tool through the shell with each argument quoted, sends both output streams to files in
 * a temporary folder, and reads them back before that folder goes out of scope.
 */
#include "tools/kv9tool/tests/tool_run.h"

#include <sys/wait.h>

#include <cstdlib>

#include "tests/support/files.h"
#include "tests/support/temp_folder.h"

namespace kv9::tool::testing {

namespace {

std::string quoted(const std::string& arg) {
  std::string q = "'";
  // A quote inside the argument closes the string, adds an escaped quote and opens it again: it's
  // becomes 'it'\''s'.
  for (const char c : arg) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

}  // namespace

ToolRun runTool(const std::vector<std::string>& args) {
  const kv9::tests::TempFolder folder("kv9tool-run");
  std::string command = quoted(KV9TOOL_PATH);
  for (const std::string& a : args) command += " " + quoted(a);
  // Input comes from /dev/null, so a read ends at once instead of waiting for the terminal.
  command += " >" + quoted((folder.path() / "out").string()) + " 2>" + quoted((folder.path() / "err").string()) + " </dev/null";
  const int status = std::system(command.c_str());
  ToolRun run;
  // A shell that did not exit normally, for example one killed by a signal, counts as -1, which no
  // real exit code equals.
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.out = kv9::tests::readFile(folder.path() / "out");
  run.err = kv9::tests::readFile(folder.path() / "err");
  return run;
}

std::filesystem::path magazine() { return KV9_MAGAZINE_DIR; }

}  // namespace kv9::tool::testing
