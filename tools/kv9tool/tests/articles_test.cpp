// kv9tool articles: the shipped file out and back byte for byte, and what
// build refuses.

#include <gtest/gtest.h>

#include "tests/support/files.h"
#include "tests/support/temp_folder.h"
#include "tools/kv9tool/tests/tool_run.h"

namespace kv9::tool::testing {
namespace {

// The export makes the folder texts and the build reads it back, so a loss in either direction
// shows up as a difference from the shipped file.
TEST(ArticlesCommand, ExportThenBuildGivesTheShippedFileBack) {
  const kv9::tests::TempFolder folder("kv9tool-articles");
  const ToolRun out = runTool({"articles", "export", (magazine() / "artikel.dat").string(), (folder / "texts").string()});
  ASSERT_EQ(out.exitCode, 0) << out.err;
  // An editor's file is UTF-8 with its key first.
  EXPECT_EQ(kv9::tests::readFile(folder / "texts" / "coma.txt").substr(0, 7), "@Coma>\n");
  const ToolRun back = runTool({"articles", "build", (folder / "texts").string(), (folder / "artikel.dat").string()});
  ASSERT_EQ(back.exitCode, 0) << back.err;
  // Compared inside EXPECT_TRUE so that a mismatch does not print two whole article files.
  EXPECT_TRUE(kv9::tests::readFile(folder / "artikel.dat") == kv9::tests::readFile(magazine() / "artikel.dat"));
}

TEST(ArticlesCommand, BuildRefusesWhatTheReaderCannotShowAndWritesNothing) {
  const kv9::tests::TempFolder folder("kv9tool-articles");
  ASSERT_EQ(runTool({"articles", "export", (magazine() / "artikel.dat").string(), folder.string()}).exitCode, 0);
  std::string text = kv9::tests::readFile(folder / "coma.txt");
  const size_t third = text.find('\n', text.find('\n') + 1) + 1;
  text.insert(third, "Ein Euro: \u20ac ");
  kv9::tests::writeFile(folder / "coma.txt", text);

  const ToolRun run = runTool({"articles", "build", folder.string(), (folder / "out.dat").string()});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find("coma.txt:3:"), std::string::npos) << run.err;
  EXPECT_FALSE(std::filesystem::exists(folder / "out.dat"));
}

// The command line names only the folder, yet index.lst inside it counts as an input. The exit
// code is 2 here, against 1 for text the reader cannot show.
TEST(ArticlesCommand, NeverWritesOverAnInput) {
  const kv9::tests::TempFolder folder("kv9tool-articles");
  ASSERT_EQ(runTool({"articles", "export", (magazine() / "artikel.dat").string(), folder.string()}).exitCode, 0);
  // Kept from before the build, to prove afterwards that the refused run left the file unchanged.
  const std::string index = kv9::tests::readFile(folder / "index.lst");
  const ToolRun run = runTool({"articles", "build", folder.string(), (folder / "index.lst").string()});
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.err.find("is an input"), std::string::npos) << run.err;
  EXPECT_EQ(kv9::tests::readFile(folder / "index.lst"), index);
}

}  // namespace
}  // namespace kv9::tool::testing
