// Small modules heard through the reader's player: where the song loops,
// which notes each sample sounds at, and what comes out.

#include <gtest/gtest.h>

#include "content/music/playback.h"

namespace kv9::music {
namespace {

// Two positions of one pattern each; the second jumps back to the first at
// its row 3, at speed 2. Sample 1 plays C-2 (428) then slides up; sample 2
// plays in channel 2 from row 1.
Module loopingModule() {
  Module m;
  m.samples[0] = {"one", std::vector<int8_t>(2000, 60), 64, 0, 1};
  m.samples[1] = {"two", std::vector<int8_t>(2000, -60), 32, 0, 1};
  m.order = {0, 1};
  m.patterns.resize(2);
  m.patterns[0].at(0, 0) = {428, 1, 0xF, 2};
  m.patterns[0].at(1, 1) = {214, 2, 0, 0};
  m.patterns[0].at(2, 0) = {0, 0, 0x1, 4};
  m.patterns[1].at(3, 3) = {0, 0, 0xB, 0};
  return m;
}

TEST(Playback, LoopsWhereTheSongComesBackAndCountsTheTicksOfEachNote) {
  const Playback p = playThroughReader(loopingModule());
  ASSERT_TRUE(p.loop.looped);
  EXPECT_EQ(p.loop.from, 1);
  EXPECT_EQ(p.loop.to, 0);
  // Five ticks before the first row, 64 rows of the first pattern and 4 of
  // the second at two ticks each.
  EXPECT_EQ(p.loop.ticks, 5 + 2 * (64 + 4));

  // Sample 1: rows 0-1 at 428, then row 2 slides 4 down on its second tick,
  // and the period stays at 424 to the loop.
  const SampleUse& one = p.usage[0];
  EXPECT_EQ(one.ticksAtPeriod.at(428), 5);
  EXPECT_EQ(one.ticksAtPeriod.at(424), 2 * (64 + 4) - 5);
  EXPECT_EQ(one.lowestPeriod(), 424);
  EXPECT_EQ(one.commonPeriod(), 424);
  EXPECT_EQ(p.usage[1].ticksAtPeriod.at(214), 2 * (63 + 4));
  EXPECT_FALSE(p.usage[2].played());
  EXPECT_TRUE(p.output.empty());
}

TEST(Playback, GivesTheDspOutputUpToTheLoopAndTheExtraTicks) {
  const Playback p = playThroughReader(loopingModule(), true, 10);
  EXPECT_EQ(p.output.size(), size_t(kBytesPerTick) * (p.loop.ticks + 10));
  // Silence (80h) before the first row, then sample 1 at full volume: 60·64 >> 8 = 15.
  EXPECT_EQ(p.output[4 * kBytesPerTick], 0x80);
  EXPECT_EQ(p.output[6 * kBytesPerTick], 0x80 + 15);
}

TEST(Playback, AJumpToItselfIsALoopAndTheLimitEndsASongThatNeverComesBack) {
  Module m = loopingModule();
  m.patterns[1].at(3, 3) = {0, 0, 0xB, 1};  // jumps to itself: comes back to the same position
  EXPECT_TRUE(playThroughReader(m).loop.looped);
  m.patterns[1].at(3, 3) = {};
  m.patterns[1].at(0, 0) = {0, 0, 0xF, 255};  // runs off the end after a very long pattern
  const Playback p = playThroughReader(m, false, 0, 300);
  EXPECT_FALSE(p.loop.looped);
  EXPECT_EQ(p.loop.ticks, 300);
}

}  // namespace
}  // namespace kv9::music
