/*
 * Plays small modules through the preview player and checks the mixed bytes, the voice state and
 * the song's course. The fixture holds a module with one empty pattern, which each test fills with
 * cells and samples before it creates a Player. Ticks are then played in small batches, so that
 * state can be checked between them. The last test plays randomly damaged files that still decode.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "content/music/preview/player.h"

namespace kv9::music {
namespace {

// Positions carry 8 fraction bits, so a step of 256 moves exactly one sample byte per output byte.
constexpr uint16_t kOneBytePerSample = 447;  // 768·149 / 447 = 256 exactly

// One pattern, played once; tests put notes and samples in.
class PlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    module.order = {0};
    module.patterns.resize(1);
  }

  // The reference points into the pattern vector, so a test that needs more patterns resizes it
  // before keeping or filling cells.
  Cell& cell(int row, int channel) { return module.patterns[0].at(row, channel); }

  // Sample `number` with data[i] = f(i).
  template <typename F>
  void setSample(int number, size_t bytes, uint8_t volume, uint16_t repeatStart, uint16_t repeatLength, F f) {
    Sample& s = module.samples[static_cast<size_t>(number - 1)];
    s.data.resize(bytes);
    for (size_t i = 0; i < bytes; ++i) s.data[i] = static_cast<int8_t>(f(i));
    s.volume = volume;
    s.repeatStart = repeatStart;
    s.repeatLength = repeatLength;
  }

  // Continues from wherever `player` stands, so successive calls play on through the song.
  std::vector<uint8_t> play(Player& player, int ticks) {
    std::vector<uint8_t> out;
    std::array<uint8_t, kBytesPerTick> buffer{};
    for (int t = 0; t < ticks; ++t) {
      player.tick(buffer);
      out.insert(out.end(), buffer.begin(), buffer.end());
    }
    return out;
  }

  // Starts a new Player each time, so the song begins again at row 0 with the cells as they are
  // now.
  std::vector<uint8_t> play(int ticks) {
    Player player(module);
    return play(player, ticks);
  }

  Module module;
};

TEST_F(PlayerTest, MixesEachChannelAsSampleTimesVolumeShiftedBy8) {
  setSample(1, 4000, 64, 0, 1, [](size_t) { return 100; });
  setSample(2, 4000, 64, 0, 1, [](size_t) { return -100; });
  cell(0, 0) = {428, 1, 0, 0};
  // 128 is silence, and 100 · 64 >> 8 = 25 is added to it.
  EXPECT_EQ(play(1)[10], 128 + 25);
  cell(0, 1) = {428, 2, 0, 0};
  EXPECT_EQ(play(1)[10], 128 + 25 - 25);
  cell(0, 1) = {428, 2, 0xC, 32};
  EXPECT_EQ(play(1)[10], 128 + 25 - 13);  // (-100 · 32) >> 8 rounds down
}

TEST_F(PlayerTest, StepsThroughTheSampleBy768x149OverPeriod) {
  // Values that survive the volume shift unchanged: v · 64 >> 8 = v / 4.
  setSample(1, 60000, 64, 0, 1, [](size_t i) { return 4 * int(i % 32) - 64; });
  for (uint16_t period : {856, 428, 254, 113}) {
    cell(0, 0) = {period, 1, 0, 0};
    Player player(module);
    const auto out = play(player, 1);
    // The division drops the remainder: for period 428, 114432 / 428 gives 267, slightly more than
    // one sample byte per output byte.
    const uint32_t step = 768 * 149 / period;
    for (uint32_t n = 0; n < out.size(); ++n)
      ASSERT_EQ(out[n], 128 + (4 * int((n * step >> 8) % 32) - 64) / 4) << "period " << period << " byte " << n;
    EXPECT_EQ(player.voice(0).position, kBytesPerTick * step);
  }
}

// Repeat values count words of two bytes; an index of -1 stands for silence.
struct LoopCase {
  uint16_t repeatStart, repeatLength;
  std::vector<int> indices;  // the bytes played, in order
};

TEST_F(PlayerTest, LoopsAndEnds) {
  // In the first case, start 2 and length 4 loop over bytes 4 to 11. The second loop ends at byte
  // 12 and returns to 1, while the third ends at byte 8 and returns to 0.
  const std::vector<LoopCase> cases = {
      {2, 4, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 4, 5, 6, 7, 8, 9, 10, 11, 4}},
      // From the start with an end at 10 bytes or more: back to byte 1.
      {0, 6, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 1}},
      {0, 4, {0, 1, 2, 3, 4, 5, 6, 7, 0, 1, 2, 3, 4, 5, 6, 7, 0}},
      // No loop: the sample plays once, then the channel is silent.
      {0, 1, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, -1, -1, -1}},
  };
  for (const LoopCase& c : cases) {
    // At volume 64 the value 4i + 4 comes out as i + 1, so each output byte tells which sample
    // byte was played, and byte 0 still differs from silence.
    setSample(1, 16, 64, c.repeatStart, c.repeatLength, [](size_t i) { return 4 * int(i) + 4; });
    cell(0, 0) = {kOneBytePerSample, 1, 0, 0};
    const auto out = play(1);
    for (size_t n = 0; n < c.indices.size(); ++n)
      EXPECT_EQ(out[n], c.indices[n] < 0 ? 128 : 128 + c.indices[n] + 1)
          << "repeat " << c.repeatStart << "+" << c.repeatLength << ", byte " << n;
  }
}

TEST_F(PlayerTest, NotesWithoutSampleOrPeriod) {
  setSample(1, 4000, 48, 0, 1, [](size_t i) { return int(i % 100); });
  cell(0, 0) = {kOneBytePerSample, 1, 0xC, 16};
  cell(1, 0) = {428, 0, 0, 0};  // restarts the sample at the current volume
  cell(2, 0) = {0, 1, 0, 0};    // only the sample's volume again
  Player player(module);
  // Six ticks are one row at the default speed, so the next tick is the first of row 1.
  play(player, 6);
  EXPECT_EQ(player.voice(0).volume, 16);
  play(player, 1);
  EXPECT_EQ(player.voice(0).volume, 16);
  EXPECT_EQ(player.voice(0).period, 428);
  // Exactly one tick's advance from zero, which shows that the note without a sample number
  // restarted the sample.
  EXPECT_EQ(player.voice(0).position, kBytesPerTick * (768u * 149 / 428));
  // Five more ticks finish row 1. The single tick after them reads row 2, where the position must
  // keep growing because no note restarts it.
  play(player, 5);
  const uint32_t before = player.voice(0).position;
  play(player, 1);
  EXPECT_EQ(player.voice(0).volume, 48);
  EXPECT_EQ(player.voice(0).period, 428);
  EXPECT_GT(player.voice(0).position, before);
}

// `period` and `volume` are the values expected after one whole row of six ticks.
struct SlideCase {
  Cell note;
  uint16_t period;
  int volume;
};

TEST_F(PlayerTest, SlidesOnEveryTickButTheFirst) {
  setSample(1, 4000, 64, 0, 1, [](size_t) { return 1; });
  setSample(2, 4000, 10, 0, 1, [](size_t) { return 1; });
  // Each slide runs five times per row and stops at a limit: 120 - 25 is held at 113, 850 + 25 at
  // 856, 64 - 75 at volume 0 and 10 + 75 at volume 64. In effect A the high digit raises the
  // volume and the low digit lowers it.
  const std::vector<SlideCase> cases = {
      {{428, 1, 0x2, 0x10}, 428 + 5 * 16, 64},
      {{428, 1, 0x1, 0x10}, 428 - 5 * 16, 64},
      {{120, 1, 0x1, 0x05}, 113, 64},
      {{850, 1, 0x2, 0x05}, 856, 64},
      {{428, 1, 0xA, 0x05}, 428, 64 - 5 * 5},
      {{428, 1, 0xA, 0x0F}, 428, 0},
      {{428, 2, 0xA, 0x30}, 428, 10 + 5 * 3},
      {{428, 2, 0xA, 0xF0}, 428, 64},
  };
  for (const SlideCase& c : cases) {
    cell(0, 0) = c.note;
    Player player(module);
    play(player, 1);
    // The first tick sounds the note as written; the slide begins on the second.
    EXPECT_EQ(player.voice(0).period, c.note.period);
    play(player, 5);
    EXPECT_EQ(player.voice(0).period, c.period) << "effect " << int(c.note.effect) << " " << int(c.note.parameter);
    EXPECT_EQ(player.voice(0).volume, c.volume) << "effect " << int(c.note.effect) << " " << int(c.note.parameter);
  }
}

TEST_F(PlayerTest, SpeedBreakAndJumpSteerTheSong) {
  module.order = {0, 1, 0};
  module.patterns.resize(2);
  cell(0, 2) = {0, 0, 0xF, 3};
  cell(4, 1) = {0, 0, 0xD, 0};
  module.patterns[1].at(9, 3) = {0, 0, 0xB, 1};
  Player player(module);
  // The speed set on row 0 already holds for that row, so three ticks complete it.
  play(player, 3);
  EXPECT_EQ(player.row(), 1);
  // Rows 1 to 4 take 4 · 3 ticks, and the break on row 4 then leads to row 0 of the next position.
  play(player, 4 * 3);
  EXPECT_EQ(player.position(), 1);
  EXPECT_EQ(player.row(), 0);
  // Rows 0 to 9 play in full before the jump returns to the start of this same position.
  play(player, 10 * 3);
  EXPECT_EQ(player.position(), 1);
  EXPECT_EQ(player.row(), 0);
  EXPECT_EQ(player.end(), SongEnd::Jump);
}

TEST_F(PlayerTest, PlayingTimeCountsTicksUntilTheSongLoops) {
  cell(0, 0) = {0, 0, 0xF, 3};
  cell(32, 1) = {0, 0, 0xF, 10};
  PlayingTime t = playingTime(module);
  EXPECT_EQ(t.end, SongEnd::EndOfOrder);
  // Row 32 itself already runs at speed 10, which leaves 32 rows at each speed.
  EXPECT_EQ(t.ticks, 32 * 3 + 32 * 10);

  cell(40, 3) = {0, 0, 0xB, 0};
  t = playingTime(module);
  EXPECT_EQ(t.end, SongEnd::Jump);
  // The row with the jump is played to its end, so rows 32 to 40 count as nine.
  EXPECT_EQ(t.ticks, 32 * 3 + 9 * 10);
  EXPECT_DOUBLE_EQ(t.seconds(), (32 * 3 + 9 * 10) / 50.05);
}

TEST_F(PlayerTest, ForwardJumpsAreNotTheLoop) {
  module.order = {0, 1, 0};
  module.patterns.resize(2);
  // Pattern 0 stands at positions 0 and 2, so this one cell is first a forward jump and then a
  // jump to its own position.
  cell(0, 0) = {0, 0, 0xB, 2};
  module.patterns[1].at(0, 0) = {0, 0, 0xB, 0};
  const PlayingTime t = playingTime(module);
  // Position 0 jumps to 2 (pattern 0 again), which jumps back to 2: the loop.
  EXPECT_EQ(t.end, SongEnd::Jump);
  EXPECT_EQ(t.ticks, 2 * kDefaultSpeed);
}

}  // namespace
}  // namespace kv9::music

namespace kv9::music {
namespace {

// Damaged files that still read must play without going outside the data:
// odd periods, loops past the end, volumes above 64, jumps past the order list.
TEST(PlayerOnDamagedFiles, StaysInsideTheData) {
  Module m;
  m.order = {0, 1};
  m.patterns.resize(2);
  m.samples[0] = {"a", std::vector<int8_t>(64, 50), 64, 4, 20};
  m.samples[1] = {"b", std::vector<int8_t>(10, -50), 30, 0, 1};
  // The notes walk across the four channels and alternate between the looped and the unlooped
  // sample, with periods from 113 to 176.
  for (int row = 0; row < kRows; ++row) m.patterns[0].at(row, row % 4) = {uint16_t(113 + row), uint8_t(1 + row % 2), 0, 0};
  const auto good = encodeModule(m);
  uint32_t seed = 12345;
  auto random = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return seed >> 8;
  };
  int played = 0;
  for (int attempt = 0; attempt < 300; ++attempt) {
    auto bytes = good;
    // Damage starts after the 20 title bytes, so it falls on sample headers, order, patterns or
    // sample data.
    for (int i = 0; i < 12; ++i) bytes[20 + random() % (bytes.size() - 20)] = static_cast<uint8_t>(random());
    try {
      const Module damaged = decodeModule(bytes);
      // The limit of 2000 ticks keeps each attempt short, even if the damaged song runs long.
      playingTime(damaged, 2000);
      ++played;
    } catch (const FormatError&) {
    }
  }
  // Without this the test would also pass if the decoder rejected every damaged file.
  EXPECT_GT(played, 50);
}

}  // namespace
}  // namespace kv9::music
