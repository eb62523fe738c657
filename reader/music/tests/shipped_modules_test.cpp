// The magazine's own modules, loaded from the magazine folder and played
// for a few machine seconds through the reader's player.

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "platform/host/headless/headless_run.h"
#include "platform/pc.h"
#include "reader/music/music.h"

namespace kv9::reader::music::testing {
namespace {

struct NoOutputs : host::HeadlessOutputs {
  void shot(const std::string&) override {}
  void text(const std::string&) override {}
  void record(const std::string&) override {}
};

class ShippedModules : public ::testing::TestWithParam<const char*> {};

TEST_P(ShippedModules, LoadAndPlayAsMusic) {
  NoOutputs outputs;
  host::PcOptions options;
  options.dos = dos::DosSettings{};
  options.dos->rootFolder = KV9_MAGAZINE_DIR;
  host::HeadlessRun run("wait 60\n", &outputs, pc::MachineProfile{}, options);

  constexpr size_t kOutputBytes = 4 * 8000;
  // PlayModule returns an unsigned byte, so -1 can only mean that the program never got that far.
  int result = -1;
  std::vector<uint8_t> out;
  run.runProgram([&] {
    InitMusic();
    result = PlayModule(GetParam(), DetectBlaster(), 8000);
    // A failed load leaves nothing playing to stop. The checks wait until after the run, because
    // an ASSERT in here would leave only the lambda.
    if (result != 0) return;
    pc::Machine& machine = pc::Machine::current();
    while (out.size() < kOutputBytes) {
      // One byte is taken per timer interrupt. The extra 30 microseconds let the handler write its
      // output, yet are well short of the roughly 125 to the next interrupt.
      machine.waitUntil(machine.pit().nextEvent() + 30 * pc::kMicrosecond);
      out.push_back(run.pc().sound().blaster()->dac());
    }
    StopMusic();
  });
  ASSERT_EQ(result, 0);
  ASSERT_EQ(out.size(), kOutputBytes);

  double mean = 0;
  for (const uint8_t b : out) mean += b;
  mean /= static_cast<double>(out.size());
  // Together these give the correlation of each byte with the one before: near 1 for a slowly
  // moving wave, near 0 for unrelated bytes.
  double variance = 0, lagged = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    variance += (out[i] - mean) * (out[i] - mean);
    if (i > 0) lagged += (out[i] - mean) * (out[i - 1] - mean);
  }
  const std::set<uint8_t> levels(out.begin(), out.end());
  // A constant output has a deviation of 0, whatever its level, so this catches silence at 80h as
  // well as at 0.
  EXPECT_GT(std::sqrt(variance / static_cast<double>(out.size())), 3.0) << "silent";
  EXPECT_GT(levels.size(), 20u);
  // Music at 8 kHz changes smoothly from byte to byte; noise would not.
  EXPECT_GT(lagged / variance, 0.5) << "noise";
}

// Test names may not contain a dot, so only "mod1" or "mod2" is kept.
INSTANTIATE_TEST_SUITE_P(Music, ShippedModules, ::testing::Values("mod1.mod", "mod2.mod"),
                         [](const auto& info) { return std::string(info.param).substr(0, 4); });

}  // namespace
}  // namespace kv9::reader::music::testing
