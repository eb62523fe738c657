// Checks the modules the build wrote into the magazine folder, as the
// reader's player will meet them.

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <filesystem>
#include <numbers>
#include <string>

#include "content/common/output.h"
#include "content/music/generator/compose.h"
#include "content/music/module.h"
#include "content/music/notation.h"
#include "content/music/periods.h"
#include "content/music/playback.h"

namespace kv9::music {
namespace {

// Module words are stored high byte first: 0x01 0xAC reads as 428.
uint16_t word(const content::Bytes& b, size_t at) { return static_cast<uint16_t>(b[at] << 8 | b[at + 1]); }

// Every test reads and decodes its module afresh. The raw bytes serve the layout checks, the
// decoded module the musical ones.
class GeneratedModule : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    bytes = content::readFile(std::filesystem::path(KV9_MAGAZINE_DIR) / (std::string(GetParam()) + ".mod"));
    module = decodeModule(bytes);
  }

  content::Bytes bytes;
  Module module;
};

TEST_P(GeneratedModule, HasTheLayoutThePlayerReads) {
  // An ASSERT, because the checks below index the header up to byte 1083.
  ASSERT_GE(bytes.size(), 1084u);
  EXPECT_LE(bytes.size(), 250000u);
  EXPECT_EQ(std::string(bytes.begin() + 1080, bytes.begin() + 1084), "M.K.");
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 13), "korvante 9 - ");
  // The 20-byte title and 31 sample headers of 30 bytes put the song length at 950; the order
  // table fills 952 to 1079, just before the tag.
  const int songLength = bytes[950];
  EXPECT_GE(songLength, 1);
  EXPECT_LE(songLength, 128);
  int patterns = 0;
  for (int i = 0; i < 128; ++i) {
    if (i >= songLength) {
      EXPECT_EQ(bytes[952 + size_t(i)], 0) << "unused order entry " << i;
    }
    // The pattern count isn't stored; it is the highest order entry plus one. An order of 0, 2, 1
    // means three patterns.
    patterns = std::max(patterns, bytes[952 + size_t(i)] + 1);
  }
  size_t dataBytes = 0;
  for (size_t k = 0; k < 31; ++k) {
    // Sample 1's header is at byte 20 and sample 31's at 920, ending at 950.
    const size_t h = 20 + 30 * k;
    for (size_t i = 0; i < 22; ++i) EXPECT_TRUE(bytes[h + i] == 0 || (bytes[h + i] >= 32 && bytes[h + i] < 127));
    const uint16_t length = word(bytes, h + 22), repeatStart = word(bytes, h + 26), repeatLength = word(bytes, h + 28);
    // Lengths are in words, so 32767 allows 65534 bytes.
    EXPECT_LE(length, 32767) << "sample " << k + 1;
    EXPECT_EQ(bytes[h + 24], 0) << "finetune of sample " << k + 1;
    EXPECT_LE(bytes[h + 25], 64) << "volume of sample " << k + 1;
    EXPECT_GE(repeatLength, 1) << "sample " << k + 1;
    // A repeat length of one word marks a sample that plays once.
    if (repeatLength == 1) {
      EXPECT_EQ(repeatStart, 0) << "sample " << k + 1;
    } else {
      // Loops start after the first word, away from the player's byte-1 restart.
      EXPECT_GE(repeatStart, 1) << "sample " << k + 1;
      EXPECT_LE(repeatStart + repeatLength, length) << "sample " << k + 1;
    }
    dataBytes += 2u * length;
  }
  // The file is exactly header, patterns 0 … P−1 and the samples' data.
  EXPECT_EQ(bytes.size(), 1084u + 1024u * size_t(patterns) + dataBytes);
}

TEST_P(GeneratedModule, UsesOnlyTablePeriodsAndKnownEffects) {
  for (size_t p = 0; p < module.patterns.size(); ++p) {
    for (int row = 0; row < kRows; ++row) {
      for (int ch = 0; ch < kChannels; ++ch) {
        const Cell& c = module.patterns[p].at(row, ch);
        const std::string where = "pattern " + std::to_string(p) + " row " + std::to_string(row) + " channel " +
                                  std::to_string(ch + 1);
        // Period 0 is a cell without a note.
        EXPECT_TRUE(c.period == 0 || noteOfPeriod(c.period)) << where << ": period " << c.period;
        // Sample numbers start at 1, and 0 names none, hence the index less one.
        if (c.sample != 0) {
          EXPECT_FALSE(module.samples[c.sample - 1u].data.empty()) << where;
        }
        switch (static_cast<Effect>(c.effect)) {
          // In this format effect 0 with a nonzero parameter is an arpeggio, so the parameter must
          // be 0 to mean no effect.
          case Effect::None: EXPECT_EQ(c.parameter, 0) << where; break;
          case Effect::SetVolume: EXPECT_LE(c.parameter, 64) << where; break;
          case Effect::Speed: EXPECT_GE(c.parameter, 1) << where; break;
          // The parameter is a position in the order, not a pattern number.
          case Effect::Jump: EXPECT_LT(c.parameter, module.order.size()) << where; break;
          case Effect::SlideUp:
          case Effect::SlideDown:
          case Effect::VolumeSlide:
          case Effect::Break: break;
          // Any effect not listed above fails, so a newly used one has to be added here.
          default: ADD_FAILURE() << where << ": effect " << int(c.effect);
        }
      }
    }
  }
}

TEST_P(GeneratedModule, SetsItsSpeedAndLoopsWithAJumpAfterOneToThreeMinutes) {
  const Pattern& first = module.patterns[module.order.front()];
  bool speed = false;
  // The speed may be set in any channel, but it must be on the first row.
  for (int ch = 0; ch < kChannels; ++ch) speed = speed || first.at(0, ch).effect == uint8_t(Effect::Speed);
  EXPECT_TRUE(speed);
  const SongLoop loop = playThroughReader(module).loop;
  // Stops here if there is no loop, because loop.from is used as an index next.
  ASSERT_TRUE(loop.looped);
  // The loop is the jump at the end of the song's last played pattern.
  const Pattern& last = module.patterns[module.order[static_cast<size_t>(loop.from)]];
  bool jump = false;
  // Accepts the jump on any row or channel of the pattern, provided it leads to where the
  // playthrough came back.
  for (const Cell& c : last.cells) jump = jump || (c.effect == uint8_t(Effect::Jump) && c.parameter == loop.to);
  EXPECT_TRUE(jump) << "from position " << loop.from << " to " << loop.to;
  EXPECT_GE(loop.seconds(), 60.0);
  EXPECT_LE(loop.seconds(), 180.0);
}

// Share of a sample's energy above `hz` when it plays at `rate`, from
// Hann-windowed 512-byte blocks.
double energyAbove(const std::vector<int8_t>& data, double rate, double hz) {
  constexpr size_t kBlock = 512;
  double above = 0, total = 0;
  // Blocks overlap by half. The test for start 0 lets a sample shorter than 512 bytes through as
  // one zero-padded block.
  for (size_t start = 0; start + kBlock <= data.size() || start == 0; start += kBlock / 2) {
    std::vector<std::complex<double>> x(kBlock);
    for (size_t i = 0; i < kBlock && start + i < data.size(); ++i)
      x[i] = data[start + i] * (0.5 - 0.5 * std::cos(2 * std::numbers::pi * double(i) / kBlock));
    // Bin 0, the constant offset, is left out of both sums. Bin k stands for k × rate / 512 Hz: at
    // 8363 bytes per second, 3500 Hz is passed from bin 215 on.
    for (size_t k = 1; k < kBlock / 2; ++k) {
      std::complex<double> sum = 0;
      for (size_t i = 0; i < kBlock; ++i) sum += x[i] * std::polar(1.0, -2 * std::numbers::pi * double(k * i) / kBlock);
      const double power = std::norm(sum);
      total += power;
      if (double(k) * rate / kBlock > hz) above += power;
    }
    if (start + kBlock >= data.size()) break;
  }
  // A silent sample counts as having nothing above the limit.
  return total > 0 ? above / total : 0.0;
}

TEST_P(GeneratedModule, SamplesStayBelowTheFoldAtTheirHighestNote) {
  const auto usage = playThroughReader(module).usage;
  for (size_t k = 0; k < module.samples.size(); ++k) {
    const Sample& s = module.samples[k];
    if (s.data.empty()) continue;
    // An unplayed sample has no lowest period to take a rate from, so the test stops at it.
    ASSERT_TRUE(usage[k].played()) << "sample " << k + 1 << " is never played";
    // The lowest period is the fastest playback, where the sample's content reaches highest in
    // frequency.
    const double rate = rateAtPeriod(usage[k].lowestPeriod());
    EXPECT_LT(energyAbove(s.data, rate, 3500), 0.02) << "sample " << k + 1 << " (" << s.name << ")";
  }
}

TEST_P(GeneratedModule, LoopsJoinWithoutAClick) {
  for (size_t k = 0; k < module.samples.size(); ++k) {
    const Sample& s = module.samples[k];
    if (!s.loops()) continue;
    // Repeat points are in words: a start of 1024 and a length of 64 span bytes 2048 to 2175.
    const size_t start = 2u * s.repeatStart, end = 2u * (s.repeatStart + s.repeatLength);
    int largest = 0;
    // Measures the steps inside the loop only, leaving out the seam, which is then held to the
    // largest of them. The limit thus adapts to how steep each waveform is.
    for (size_t i = start + 1; i < end; ++i) largest = std::max(largest, std::abs(s.data[i] - s.data[i - 1]));
    EXPECT_LE(std::abs(s.data[start] - s.data[end - 1]), largest) << "sample " << k + 1 << " (" << s.name << ")";
  }
}

TEST_P(GeneratedModule, SoundsThroughoutAtAHealthyLevel) {
  const auto pcm = playThroughReader(module, true).output;
  ASSERT_GT(pcm.size(), size_t(60 * kOutputRate));
  // No second without sound, and the whole song well above the 8-bit floor.
  double total = 0;
  // Takes whole seconds only; a shorter remainder at the end isn't checked for silence.
  for (size_t start = 0; start + kOutputRate <= pcm.size(); start += kOutputRate) {
    double sum = 0;
    // 128 is the zero line of unsigned 8-bit output, so a root mean square of 1.0 is one output
    // step.
    for (size_t i = start; i < start + kOutputRate; ++i) sum += (pcm[i] - 128.0) * (pcm[i] - 128.0);
    EXPECT_GT(std::sqrt(sum / kOutputRate), 1.0) << "second " << start / kOutputRate;
    total += sum;
  }
  EXPECT_GT(std::sqrt(total / double(pcm.size())), 10.0);
}

// Parses, composes and encodes the song again and wants identical bytes. This relies on synthesis
// being repeatable, with noise from fixed seeds; a change that alters even one sample byte fails
// here until the modules are rebuilt.
TEST_P(GeneratedModule, IsWhatItsSongSourceMakes) {
  const auto text = content::readFile(std::filesystem::path(KV9_MUSIC_SONGS) / (std::string(GetParam()) + ".song"));
  const Song song = parseSong(std::string(text.begin(), text.end()), GetParam());
  EXPECT_TRUE(encodeModule(composeModule(song)) == bytes);
}

// Each name must exist both as a .mod in the magazine folder and as a .song source. A further song
// is tested only once it is listed here.
INSTANTIATE_TEST_SUITE_P(Music, GeneratedModule, ::testing::Values("mod1", "mod2"));

}  // namespace
}  // namespace kv9::music
