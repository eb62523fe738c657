// kv9tool module: a hand-made module's rows as the reader's engine plays
// them, what info tells of it, and a rendering of a shipped module.

#include <gtest/gtest.h>

#include "content/music/module.h"
#include "tests/support/files.h"
#include "tests/support/temp_folder.h"
#include "tools/kv9tool/tests/tool_run.h"

namespace kv9::tool::testing {
namespace {

using music::Effect;

void put(music::Module& m, int pattern, int row, int channel, Effect effect, uint8_t parameter) {
  music::Cell& cell = m.patterns.at(static_cast<size_t>(pattern)).at(row, channel);
  cell.effect = static_cast<uint8_t>(effect);
  cell.parameter = parameter;
}

// Speed 3 from the first row, a break after row 3, a jump from pattern 1's
// row 2 to position 2, speed 6 there and a jump back to the start; one
// vibrato (4), which the reader's player ignores.
std::string jumpingModule() {
  music::Module m;
  m.title = "jumps";
  m.samples[0] = {"beep", std::vector<int8_t>(64, 40), 64, 0, 1};
  m.order = {0, 1, 2};
  m.patterns.resize(3);
  m.patterns[0].at(0, 0) = {428, 1, 0xF, 3};
  put(m, 0, 3, 1, Effect::Break, 0);
  put(m, 1, 1, 2, static_cast<Effect>(4), 0x44);
  put(m, 1, 2, 0, Effect::Jump, 2);
  put(m, 2, 0, 3, Effect::Speed, 6);
  put(m, 2, 1, 0, Effect::Jump, 0);
  const std::vector<uint8_t> bytes = music::encodeModule(m);
  return std::string(bytes.begin(), bytes.end());
}

TEST(ModuleCommand, TraceFollowsTheJumpsBreaksAndSpeedsAsTheEnginePlaysThem) {
  const kv9::tests::TempFolder folder("kv9tool-module");
  kv9::tests::writeFile(folder / "a song with a long name.mod", jumpingModule());
  const ToolRun run = runTool({"module", "trace", (folder / "a song with a long name.mod").string()});
  ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
  // The engine reads a row when the tick count of the row before has run
  // out; the first row after the 6 ticks of the starting speed, less the
  // one it reads on. 50.05 ticks a second.
  EXPECT_EQ(run.out,
            "    time  position  pattern  row  speed\n"
            "   0.100         0        0    0      3\n"
            "   0.160         0        0    1      3\n"
            "   0.220         0        0    2      3\n"
            "   0.280         0        0    3      3\n"
            "   0.340         1        1    0      3\n"
            "   0.400         1        1    1      3\n"
            "   0.460         1        1    2      3\n"
            "   0.519         2        2    0      6\n"
            "   0.639         2        2    1      6\n"
            "loops at 0.759 s: position 2 goes on at 0\n");
}

TEST(ModuleCommand, InfoNamesTheEffectsThePlayerIgnoresAndTheLoop) {
  const kv9::tests::TempFolder folder("kv9tool-module");
  kv9::tests::writeFile(folder / "jumps.mod", jumpingModule());
  const ToolRun run = runTool({"module", "info", (folder / "jumps.mod").string()});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  for (const char* expected : {"title: jumps\n", "   1 beep", "64 bytes", "order list (3 positions): 0 1 2\n",
                               "effects used: 4 B D F\n", "ignored by the reader's player: 4 (1 note)\n",
                               "loops after 0.76 s: from position 2 back to 0\n"})
    EXPECT_NE(run.out.find(expected), std::string::npos) << expected << "\n" << run.out;
}

TEST(ModuleCommand, RenderRecordsTheShippedModuleThroughTheReadersEngine) {
  const kv9::tests::TempFolder folder("kv9tool-module");
  const ToolRun run = runTool({"module", "render", (magazine() / "mod1.mod").string(), (folder / "mod1.wav").string(), "2"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::string wav = kv9::tests::readFile(folder / "mod1.wav");
  ASSERT_GT(wav.size(), 44u);
  EXPECT_EQ(wav.substr(0, 4), "RIFF");
  // Two seconds of music: many different sample values after the header.
  std::set<char> values(wav.begin() + 44, wav.end());
  EXPECT_GT(values.size(), 20u);
}

TEST(ModuleCommand, AModuleThePlayerRefusesIsAProblemAndAMissingOneUnreadable) {
  const kv9::tests::TempFolder folder("kv9tool-module");
  music::Module big;
  for (music::Sample& s : big.samples) s.data.assign(music::kMaxSampleBytes, 0);
  big.order = {0};
  big.patterns.resize(1);
  const std::vector<uint8_t> bytes = music::encodeModule(big);
  kv9::tests::writeFile(folder / "big.mod", std::string(bytes.begin(), bytes.end()));
  const ToolRun refused = runTool({"module", "trace", (folder / "big.mod").string()});
  EXPECT_EQ(refused.exitCode, 1);
  EXPECT_NE(refused.out.find("refuses the module (result 2)"), std::string::npos) << refused.out;
  EXPECT_EQ(runTool({"module", "info", (folder / "none.mod").string()}).exitCode, 2);
}

}  // namespace
}  // namespace kv9::tool::testing
