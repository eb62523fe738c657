// kv9tool check on the shipped magazine and on a copy with faults put in.

#include <gtest/gtest.h>

#include <filesystem>

#include "content/music/module.h"
#include "tests/support/files.h"
#include "tests/support/temp_folder.h"
#include "tools/kv9tool/tests/tool_run.h"

namespace kv9::tool::testing {
namespace {

namespace fs = std::filesystem;

TEST(CheckCommand, TheShippedMagazineIsClean) {
  const ToolRun run = runTool({"check", magazine().string()});
  EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
  // The colon and space before the 0 keep a count such as 10 problems from matching.
  EXPECT_NE(run.out.find(": 0 problems"), std::string::npos) << run.out;
  EXPECT_EQ(run.err, "") << "no progress line when stderr is not a terminal";
}

// A module whose 31 samples of 64 KiB each cannot fit into the reader's heap.
std::string hugeModule() {
  music::Module module;
  module.title = "too big";
  for (music::Sample& s : module.samples) {
    s.name = "big";
    s.volume = 64;
    s.data.assign(music::kMaxSampleBytes, 0);
  }
  // The one position needs pattern 0 to exist. An empty pattern is enough, since the samples alone
  // make the module too big.
  module.order = {0};
  module.patterns.resize(1);
  const std::vector<uint8_t> bytes = music::encodeModule(module);
  return std::string(bytes.begin(), bytes.end());
}

// Four independent faults go into one copy, and the total of 4 shows that none of them sets off a
// second message.
TEST(CheckCommand, NamesEachFaultWithItsFile) {
  const kv9::tests::TempFolder folder("kv9tool-check");
  fs::copy(magazine(), folder.path(), fs::copy_options::recursive);
  // A picture cut off inside its header, an article key spelt wrong, its
  // neighbour without its end line, and a module too big for the heap.
  kv9::tests::writeFile(folder / "art.pcx", kv9::tests::readFile(magazine() / "art.pcx").substr(0, 60));
  std::string articles = kv9::tests::readFile(magazine() / "artikel.dat");
  const size_t coma = articles.find("@Coma>\r\n");
  ASSERT_NE(coma, std::string::npos);
  // Replaces just the 6 characters of the key and leaves its line end, so the article itself stays
  // well formed under a key the menu does not know.
  articles.replace(coma, 6, "@Komma>");
  const size_t end = articles.find("*Ende*\r\n@WC3>");
  ASSERT_NE(end, std::string::npos);
  // Removes the 8 bytes of *Ende* and its line end. @WC3> then follows while the article before
  // it, @CServe>, is still open.
  articles.erase(end, 8);
  kv9::tests::writeFile(folder / "artikel.dat", articles);
  kv9::tests::writeFile(folder / "mod2.mod", hugeModule());

  const ToolRun run = runTool({"check", folder.string()});
  EXPECT_EQ(run.exitCode, 1);
  for (const char* expected : {"art.pcx: the menu's picture loader refused it", "the menu's key @Coma> has no article",
                               "key @WC3> begins before the article @CServe>", "mod2.mod: the module does not fit into the reader's heap",
                               ": 4 problems"})
    EXPECT_NE(run.out.find(expected), std::string::npos) << expected << "\n" << run.out;
  // The untouched module must not be named, so the heap message belongs to mod2.mod alone.
  EXPECT_EQ(run.out.find("mod1.mod"), std::string::npos) << run.out;
}

TEST(CheckCommand, AMissingFileIsNamedOnce) {
  const kv9::tests::TempFolder folder("kv9tool-check");
  fs::copy(magazine(), folder.path(), fs::copy_options::recursive);
  fs::remove(folder / "artikel.dat");
  fs::remove(folder / "samples.dat");
  const ToolRun run = runTool({"check", folder.string()});
  EXPECT_EQ(run.exitCode, 1);
  // The two lines are matched as one string, so they must follow each other in this order, though
  // the files were removed the other way round. The total of 2 shows that a missing artikel.dat is
  // not also reported key by key.
  EXPECT_NE(run.out.find("samples.dat: missing\nartikel.dat: missing\n"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find(": 2 problems"), std::string::npos) << run.out;
}

// Exit code 2 and a message on stderr set a folder that cannot be read apart from faults found in
// one, which give 1 and are listed on stdout.
TEST(CheckCommand, AFolderThatIsNotThereIsAnUnreadableInput) {
  const ToolRun run = runTool({"check", "/nonexistent/magazine"});
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.err.find("no such folder"), std::string::npos) << run.err;
}

}  // namespace
}  // namespace kv9::tool::testing
