// The starter and the programs it runs, as real processes in a temporary
// copy of the magazine folder on the headless host: the title screen with
// its two choices, the chain on 1 and on 2, COMSPEC, a missing intro and a
// missing title screen.
//
// The reader is the real kv9run when the build has it (KV9_REAL_READER),
// else the test stand-in; the intro, where a test needs one, is the stand-in
// or the real kv9demo.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/cp437/cp437.h"
#include "tests/support/headless_folder.h"

namespace {

namespace fs = std::filesystem;

constexpr bool kRealReader = KV9_REAL_READER != 0;

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// The script lines that end the reader: its quit button (the stand-in ends
// on any click).
const std::string kQuitReader = "mouse 30 195\nclick left\nwait-exit\n";

class StarterChain : public ::testing::Test {
 protected:
  kv9::tests::HeadlessFolder folder{"starter-chain", KV9_MAGAZINE_DIR};
  const fs::path& dir = folder.dir();

  void SetUp() override {
    fs::remove(dir / "kv9demo");
    fs::remove(dir / "kv9run");
    fs::copy_file(KV9_STARTER, dir / "starter", fs::copy_options::overwrite_existing);
    fs::copy_file(KV9_READER, dir / "kv9run");
  }
  void TearDown() override {
    if (HasFailure()) folder.keep();
  }

  void addStandInIntro() { fs::copy_file(KV9_STANDIN, dir / "kv9demo"); }
  void addRealIntro() { fs::copy_file(KV9_INTRO, dir / "kv9demo"); }

  int run(const std::string& script, const std::string& environment = "") {
    return folder.run("starter", script, environment);
  }

  std::string file(const std::string& name) { return folder.file(name); }
  std::string out() { return folder.out(); }
};

// A text dump's rows as code page 437 bytes, so that columns count cells.
std::vector<std::string> screenRows(const std::string& dump) {
  std::vector<std::string> rows;
  for (const std::string& line : lines(dump)) rows.push_back(kv9::cp437::fromUtf8(line));
  return rows;
}

TEST_F(StarterChain, TheTitleScreenCarriesBothChoicesAndTwoRunsOnlyTheReader) {
  addStandInIntro();
  const int code = run("wait-input\ntext title.txt\nshot title.png\nkey 2\nwait 1\nwait-input\nshot reader.png\n" +
                       kQuitReader);
  EXPECT_EQ(code, 0) << out();

  const std::vector<std::string> rows = screenRows(file("title.txt"));
  ASSERT_EQ(rows.size(), 25u);
  EXPECT_EQ(rows[14].substr(29, 17), "[1] Intro ansehen");
  EXPECT_EQ(rows[16].substr(29, 22), "[2] Direkt zu KORVANTE");
  // Elsewhere the screen is the title image: its first row, character by character.
  const std::string image = file("kv9start.scr");
  ASSERT_GE(image.size(), 7u + 160u);
  std::string firstRow;
  for (size_t i = 0; i < 80; ++i) firstRow += image[7 + 2 * i] == '\0' ? ' ' : image[7 + 2 * i];
  EXPECT_EQ(rows[0], firstRow);

  EXPECT_NE(file("reader.png"), file("title.png")) << "the reader's screen follows in the same run";
  EXPECT_EQ(out().find("KV9DEMO"), std::string::npos) << out();
  if (!kRealReader) EXPECT_EQ(file("ran.log"), "KV9RUN\n") << "only the reader ran";
  else EXPECT_FALSE(fs::exists(dir / "ran.log")) << "the intro did not run";
}

TEST_F(StarterChain, OneRunsTheIntroAndThenTheReader) {
  addStandInIntro();
  const int code = run("wait-input\nkey 1\nwait 1\nwait-input\ntext intro.txt\nkey Space\nwait 1\nwait-input\n"
                       "shot reader.png\n" + kQuitReader);
  EXPECT_EQ(code, 0) << out();
  EXPECT_NE(file("intro.txt").find("TESTPROGRAMM KV9DEMO"), std::string::npos) << file("intro.txt");
  EXPECT_EQ(file("ran.log"), kRealReader ? "KV9DEMO\n" : "KV9DEMO\nKV9RUN\n");
  EXPECT_TRUE(fs::exists(dir / "reader.png"));
}

// Width and height of a PNG the headless host wrote.
std::pair<uint32_t, uint32_t> pngSize(const std::string& png) {
  if (png.size() < 24) return {0, 0};
  auto u32 = [&](size_t at) {
    return static_cast<uint32_t>(static_cast<uint8_t>(png[at]) << 24 | static_cast<uint8_t>(png[at + 1]) << 16 |
                                 static_cast<uint8_t>(png[at + 2]) << 8 | static_cast<uint8_t>(png[at + 3]));
  };
  return {u32(16), u32(20)};
}

// The whole magazine as the reader starts it: 1, the real intro's five
// scenes undisturbed (its last picture waits for the key), then the
// reader's 640×480 menu in the same run.
TEST_F(StarterChain, OneRunsTheWholeIntroAndThenTheReadersMenu) {
  addRealIntro();
  const int code = run("wait-input\nkey 1\nwait 400\nshot last.png\nkey Space\nwait 1\nwait-input\n"
                       "shot reader.png\n" + kQuitReader);
  EXPECT_EQ(code, 0) << out();
  EXPECT_EQ(out().find("Runtime error"), std::string::npos) << out();
  EXPECT_EQ(out().find("nicht gefunden"), std::string::npos) << out();
  EXPECT_EQ(pngSize(file("last.png")), (std::pair<uint32_t, uint32_t>{320, 200})) << "the intro's last picture";
  if (kRealReader) EXPECT_EQ(pngSize(file("reader.png")), (std::pair<uint32_t, uint32_t>{640, 480})) << "the menu";
  else EXPECT_EQ(file("ran.log"), "KV9RUN\n");
}

TEST_F(StarterChain, AMissingIntroIsReportedByTheInterpreterAndTheReaderStillRuns) {
  // The real reader shows a graphics screen, which has no text to take.
  const std::string readerText = kRealReader ? "" : "text reader.txt\n";
  const int code = run("wait-input\nkey 1\nwait 1\nwait-input\n" + readerText + "shot reader.png\n" + kQuitReader);
  EXPECT_EQ(code, 0) << out();
  EXPECT_NE(out().find("Programm nicht gefunden: KV9DEMO.EXE"), std::string::npos) << out();
  if (!kRealReader) {
    EXPECT_EQ(file("ran.log"), "KV9RUN\n");
    EXPECT_NE(file("reader.txt").find("TESTPROGRAMM KV9RUN"), std::string::npos) << file("reader.txt");
  }
}

TEST_F(StarterChain, ComspecNamesTheInterpreterThatGetsEachCommandTail) {
  struct Case {
    const char* key;
    const char* expected;
  };
  for (const Case c : {Case{"1", "/C kv9demo.exe\n/C kv9run.exe\n"}, Case{"2", "/C kv9run.exe\n"}}) {
    SCOPED_TRACE(c.key);
    fs::remove(dir / "comspec.log");
    const int code = run(std::string("wait-input\nkey ") + c.key + "\nwait-exit\n",
                         std::string("COMSPEC='") + KV9_RECORDER + "'");
    EXPECT_EQ(code, 0) << out();
    EXPECT_EQ(file("comspec.log"), c.expected);
    EXPECT_FALSE(fs::exists(dir / "ran.log")) << "the recording interpreter runs no program";
  }
}

TEST_F(StarterChain, AMissingTitleScreenEndsTheStarterBeforeTheMenu) {
  fs::remove(dir / "kv9start.scr");
  const int code = run("wait-exit\n");
  EXPECT_EQ(code, 1);
  EXPECT_NE(out().find("Das Titelbild kv9start.scr fehlt oder ist nicht lesbar."), std::string::npos) << out();
  EXPECT_EQ(out().find("[1] Intro ansehen"), std::string::npos) << out();
  EXPECT_FALSE(fs::exists(dir / "ran.log"));
}

}  // namespace
