// kv9tool's help and its exit code for wrong arguments, for every command.

#include <gtest/gtest.h>

#include "tools/kv9tool/tests/tool_run.h"

namespace kv9::tool::testing {
namespace {

// A new command has to be added to this list by hand to be covered.
TEST(Usage, EveryCommandHasItsHelpAndRefusesWrongArgumentsWithExitCode2) {
  for (const char* command : {"check", "show", "articles", "pcx", "module", "charts"}) {
    const ToolRun help = runTool({command, "--help"});
    EXPECT_EQ(help.exitCode, 0) << command;
    // rfind with position 0 can only match at the start, so the help must begin with the usage
    // line.
    EXPECT_EQ(help.out.rfind(std::string("usage: kv9tool ") + command, 0), 0u) << help.out;
    // Five arguments must be too many for every command listed; the complaint goes to err and out
    // stays empty.
    const ToolRun wrong = runTool({command, "one", "two", "three", "four", "five"});
    EXPECT_EQ(wrong.exitCode, 2) << command;
    EXPECT_NE(wrong.err.find(std::string("kv9tool ") + command + ": "), std::string::npos) << wrong.err;
    EXPECT_EQ(wrong.out, "") << command;
  }
  const ToolRun tool = runTool({"--help"});
  EXPECT_EQ(tool.exitCode, 0);
  EXPECT_NE(tool.out.find("charts"), std::string::npos);
  // No command at all and an unknown command count as wrong arguments too.
  EXPECT_EQ(runTool({}).exitCode, 2);
  EXPECT_EQ(runTool({"paint"}).exitCode, 2);
}

}  // namespace
}  // namespace kv9::tool::testing
