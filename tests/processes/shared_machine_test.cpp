// A program started by another attaches to its parent's machine: the child's
// drawing shows in the one screen and its input comes from the one script.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/files.h"
#include "tests/support/headless_folder.h"

namespace {

namespace fs = std::filesystem;

using kv9::tests::readFile;

class SharedMachine : public ::testing::Test {
 protected:
  kv9::tests::HeadlessFolder folder{"shared-machine"};
  // Refers into folder, so folder must stay declared before it.
  const fs::path& dir = folder.dir();

  void SetUp() override {
    fs::copy_file(KV9_PARENT_PROGRAM, dir / "PARENT");
    // The parent asks for CHILDPRG.EXE, while the file here is lower case without an extension, so
    // the run also relies on the host matching the two names.
    fs::copy_file(KV9_CHILD_PROGRAM, dir / "childprg");
  }

  int run(const std::string& script) { return folder.run("PARENT", script); }
};

TEST_F(SharedMachine, TheChildDrawsOnTheParentsScreenAndReadsItsScript) {
  // The first dump is taken while the child waits for its key. Then b ends the child and becomes
  // its exit code, and q answers the parent's own wait after the second dump.
  const int code = run(
      "wait 1\n"
      "text during.txt\n"
      "key b\n"
      "wait 0.5\n"
      "text after.txt\n"
      "key q\n"
      "wait-exit\n");
  EXPECT_EQ(code, 0) << readFile(dir / "out.txt");
  const std::string during = readFile(dir / "during.txt");
  EXPECT_NE(during.find("Eltern: starte das Kind"), std::string::npos) << during;
  EXPECT_NE(during.find("Kind: Taste?"), std::string::npos) << "the child's text is on the one screen";
  const std::string after = readFile(dir / "after.txt");
  EXPECT_NE(after.find("Kind fertig: b"), std::string::npos) << "the child read the key from the script\n" << after;
}

TEST_F(SharedMachine, AMissingChildIsReportedByTheInterpreterAndTheParentGoesOn) {
  fs::remove(dir / "childprg");
  // One key is enough here: with no child to read one, q goes straight to the parent's final wait.
  const int code = run("wait 1\ntext screen.txt\nkey q\nwait-exit\n");
  EXPECT_EQ(code, 0);
  const std::string screen = readFile(dir / "screen.txt");
  EXPECT_NE(screen.find("CHILDPRG.EXE"), std::string::npos) << screen;
  // Only the label is checked, not the code after it, since no child ran to choose a character.
  EXPECT_NE(screen.find("Kind fertig:"), std::string::npos) << screen;
}

}  // namespace
