// The mixer and the tracker engine on small hand-made modules, through the
// real timer interrupt.

#include <gtest/gtest.h>

#include <algorithm>

#include "reader/music/engine_state.h"
#include "reader/music/module_tables.h"
#include "reader/music/tests/music_fixture.h"

namespace kv9::reader::music::testing {
namespace {

using EngineTest = MusicTest;

// What one channel adds at volume 64 for a sample byte b, as the DSP's byte.
constexpr uint8_t Level(int byte, int volume = 64) { return static_cast<uint8_t>(((byte * volume) >> 8) ^ 0x80); }

// The divisor is 1193180 div 8000 = 149, a tick is 23850 div 149 = 160 interrupts, and the step is
// 768 × 149 = 114432 div 428 = 267, a little over one byte per output sample.
TEST_F(EngineTest, TimingAt8000HzAndTheStepOfPeriod428) {
  ModuleBuilder m;
  m.sample(1, 100, 64).note(0, 0, 1, 428, 1);
  ASSERT_EQ(Play(m), 0);
  EXPECT_EQ(Engine.divisor, 149);
  EXPECT_EQ(Engine.interruptsPerTick, 160);
  EXPECT_EQ(machine.pit().divisor(0), 149u);
  RunToRow(0);
  EXPECT_EQ(Channels[0].step, 267);
  EXPECT_EQ(Channels[0].period, 428);
}

// Checking one interrupt before and then the interrupt itself pins the moment the first note
// starts; until then the channel has no data and stays silent.
TEST_F(EngineTest, RowZeroIsReadOnTheSixthTick) {
  ModuleBuilder m;
  m.sample(1, 100, 64).note(0, 0, 1, kUnitPeriod, 1);
  ASSERT_EQ(Play(m), 0);
  RunInterrupts(kRowZeroInterrupt - 1);
  EXPECT_TRUE(Channels[0].data.isNull());
  RunInterrupts(1);
  EXPECT_EQ(Channels[0].data, SampleInfo[1].data);
}

// 50 words make 100 bytes. The mixer steps before it reads, so the first interrupt after the note
// plays byte 1 and the hundredth reaches the end, 100, where a channel without a loop loses its
// data.
TEST_F(EngineTest, ANonLoopedSamplePlaysOnceAndFallsSilent) {
  ModuleBuilder m;
  m.sample(1, 50, 64, 0x40).note(0, 0, 1, kUnitPeriod, 1);
  ASSERT_EQ(Play(m), 0);
  RunToRow(0);
  const auto out = RunInterrupts(200);
  // Positions 1..99 sound, then the pass ends at the size.
  EXPECT_EQ(std::count(out.begin(), out.end(), Level(0x40)), 99);
  EXPECT_TRUE(std::all_of(out.begin() + 99, out.end(), [](uint8_t b) { return b == 0x80; }));
  EXPECT_TRUE(Channels[0].data.isNull());
}

// The first pass runs to the sample's size, 100, not to the loop's end. Other values in bytes 60
// to 99 make that tail visible: outputs 0 to 58 are bytes 1 to 59, then comes the tail, and output
// 99 is back at byte 40.
TEST_F(EngineTest, ALoopedSamplePlaysToItsEndOnceThenRepeatsTheLoop) {
  ModuleBuilder m;
  m.sample(1, 50, 64, 0x20, 20, 10);  // loop over bytes 40..59
  std::fill(m.data(1).begin() + 60, m.data(1).end(), 0x40);
  m.note(0, 0, 1, kUnitPeriod, 1);
  ASSERT_EQ(Play(m), 0);
  RunToRow(0);
  const auto out = RunInterrupts(400);
  EXPECT_TRUE(std::all_of(out.begin(), out.begin() + 59, [](uint8_t b) { return b == Level(0x20); }));
  EXPECT_TRUE(std::all_of(out.begin() + 59, out.begin() + 99, [](uint8_t b) { return b == Level(0x40); }));
  EXPECT_TRUE(std::all_of(out.begin() + 99, out.end(), [](uint8_t b) { return b == Level(0x20); }));
  EXPECT_FALSE(Channels[0].data.isNull());
  EXPECT_GE(Channels[0].position, 40);
  EXPECT_LT(Channels[0].position, 60);
  EXPECT_EQ(Channels[0].end, 60);
}

// Row 1 comes 960 interrupts after row 0, when the 100-byte sample has long run out, so data being
// set again shows the restart. The volume stays at effect C's 32 instead of returning to the
// sample's 64.
TEST_F(EngineTest, ANoteWithoutSampleNumberRestartsTheLastSampleAtTheCurrentVolume) {
  ModuleBuilder m;
  m.sample(1, 50, 64, 0x40)
      .note(0, 0, 1, kUnitPeriod, 1, 0xC, 32)
      .note(0, 1, 1, kUnitPeriod, 0);
  ASSERT_EQ(Play(m), 0);
  RunToRow(1);
  EXPECT_FALSE(Channels[0].data.isNull());
  EXPECT_EQ(Channels[0].position, 0);
  EXPECT_EQ(Channels[0].volume, 32);
  EXPECT_EQ(RunInterrupts(1)[0], Level(0x40, 32));
}

// Sample 1 loops, or it would have run out before row 1. There its volume 40 returns although
// sample 2 has 10, and sample 2's data come in only with the next note, which names no sample
// itself.
TEST_F(EngineTest, ASampleNumberWithoutANoteChangesOnlyTheVolumeAndTheNextSample) {
  ModuleBuilder m;
  m.sample(1, 50, 40, 0x40, 0, 50).sample(2, 50, 10, 0x7F);
  m.note(0, 0, 1, kUnitPeriod, 1, 0xA, 0x04)  // down to 20 over the row
      .note(0, 1, 1, 0, 2)
      .note(0, 2, 1, kUnitPeriod, 0);
  ASSERT_EQ(Play(m), 0);
  RunToRow(1);
  EXPECT_EQ(Channels[0].volume, 40);  // the instrument volume again
  EXPECT_EQ(Channels[0].sampleNumber, 2);
  EXPECT_EQ(Channels[0].data, SampleInfo[1].data);  // still sounding
  RunToRow(2);
  EXPECT_EQ(Channels[0].data, SampleInfo[2].data);
  EXPECT_EQ(Channels[0].volume, 40);
}

struct RowEffectCase {
  const char* name;
  uint8_t effect, parameter;
  uint8_t volume, speed, tickCountdown;
};

class RowEffects : public MusicTest, public ::testing::WithParamInterface<RowEffectCase> {};

TEST_P(RowEffects, SetVolumeOrSpeed) {
  const RowEffectCase& c = GetParam();
  ModuleBuilder m;
  m.sample(1, 50, 50).note(0, 0, 1, kUnitPeriod, 1, c.effect, c.parameter);
  ASSERT_EQ(Play(m), 0);
  RunToRow(0);
  EXPECT_EQ(Channels[0].volume, c.volume);
  EXPECT_EQ(Engine.speed, c.speed);
  EXPECT_EQ(Engine.tickCountdown, c.tickCountdown);
}

// 63h is 99 and is cut to 64. A new speed also reloads the countdown, so 125 already counts for
// the row that sets it.
INSTANTIATE_TEST_SUITE_P(Engine, RowEffects,
                         ::testing::Values(RowEffectCase{"VolumeCutTo64", 0xC, 0x63, 64, 6, 6},
                                           RowEffectCase{"Volume32", 0xC, 0x20, 32, 6, 6},
                                           RowEffectCase{"SpeedZeroChangesNothing", 0xF, 0, 50, 6, 6},
                                           RowEffectCase{"Speed125", 0xF, 125, 50, 125, 125}),
                         [](const auto& info) { return info.param.name; });

// Row 1 must come exactly three ticks after the row that sets the speed: one interrupt short of
// that the channel still has sample 1.
TEST_F(EngineTest, SpeedThreeMakesRowsThreeTicksLong) {
  ModuleBuilder m;
  m.sample(1, 50, 64).sample(2, 50, 64).note(0, 0, 1, kUnitPeriod, 1, 0xF, 3).note(0, 1, 1, kUnitPeriod, 2);
  ASSERT_EQ(Play(m), 0);
  RunToRow(0);
  RunInterrupts(3 * kInterruptsPerTick - 1);
  EXPECT_EQ(Channels[0].sampleNumber, 1);
  RunInterrupts(1);
  EXPECT_EQ(Channels[0].sampleNumber, 2);
}

// The break ends the row at once, so the note for channel 3 stays unread. Its parameter 10h has no
// effect: position 2 starts with the first note of its pattern, notePosition 1.
TEST_F(EngineTest, PatternBreakInChannelTwoSkipsTheRestOfTheRow) {
  ModuleBuilder m;
  m.sample(1, 50, 64).sample(2, 50, 64).order(1, 0).order(2, 1).songLength(2);
  m.note(0, 0, 1, kUnitPeriod, 1).note(0, 0, 2, 0, 0, 0xD, 0x10).note(0, 0, 3, kUnitPeriod, 1);
  m.note(0, 1, 1, kUnitPeriod, 1);  // never reached
  m.note(1, 0, 1, kUnitPeriod, 2);
  ASSERT_EQ(Play(m), 0);
  RunToRow(0);
  EXPECT_EQ(Channels[0].sampleNumber, 1);
  EXPECT_EQ(Channels[2].sampleNumber, 0);  // channel 3 was not read
  EXPECT_EQ(Engine.songPosition, 2);
  EXPECT_EQ(Engine.notePosition, 1);
  RunToRow(1);
  EXPECT_EQ(Channels[0].sampleNumber, 2);  // row 0 of position 2
}

struct JumpCase {
  const char* name;
  std::vector<uint8_t> orders;
  uint8_t songLength;
  uint8_t jumpFromPattern;  // pattern whose row 0 ends with B (or D for 0xFF parameter)
  uint8_t effect, parameter;
  uint16_t positionsToPlay;  // rows read (one per position)
  uint16_t expectedPosition;
};

class SongPositions : public MusicTest, public ::testing::WithParamInterface<JumpCase> {};

// Every pattern breaks at row 0, so each row read moves on one song position.
TEST_P(SongPositions, GoOnAsDecided) {
  const JumpCase& c = GetParam();
  ModuleBuilder m;
  m.sample(1, 50, 64).songLength(c.songLength);
  for (size_t i = 0; i < c.orders.size(); ++i) m.order(static_cast<int>(i) + 1, c.orders[i]);
  for (int p = 0; p < m.patternCount(); ++p) m.note(p, 0, 1, 0, 0, 0xD, 0);
  m.note(c.jumpFromPattern, 0, 1, 0, 0, c.effect, c.parameter);
  ASSERT_EQ(Play(m), 0);
  RunToRow(c.positionsToPlay - 1);
  EXPECT_EQ(Engine.songPosition, c.expectedPosition);
  EXPECT_EQ(Engine.notePointer, PatternTable[OrderList[c.expectedPosition]]);
}

// Effect B counts positions from 0, so parameter 2 leads to position 3. Parameter 40 would be
// position 41, past the song's 3, and leads to 1, as do the end of a song and the order entry 200.
INSTANTIATE_TEST_SUITE_P(
    Engine, SongPositions,
    ::testing::Values(JumpCase{"JumpToZeroIsPositionOne", {0, 1, 2}, 3, 1, 0xB, 0, 2, 1},
                      JumpCase{"JumpCountsFromZero", {0, 1, 2, 3}, 4, 0, 0xB, 2, 1, 3},
                      JumpCase{"BreakGoesToTheNextPosition", {0, 1, 2}, 3, 0, 0xD, 0, 1, 2},
                      JumpCase{"AfterTheLastPositionPlayLoops", {0, 1, 2}, 2, 0, 0xD, 0, 2, 1},
                      JumpCase{"AnEntryAbove127LoopsToo", {0, 1, 200, 2}, 4, 0, 0xD, 0, 2, 1},
                      JumpCase{"AJumpPastTheSongLoops", {0, 1, 2}, 3, 0, 0xB, 40, 1, 1}),
    [](const auto& info) { return info.param.name; });

// Pattern 0 is empty, so only its length ends it: reading row 63 already moves the song to
// position 2, and row 64 is the first row of pattern 1.
TEST_F(EngineTest, SixtyFourRowsEndAPattern) {
  ModuleBuilder m;
  m.sample(1, 50, 64).order(1, 0).order(2, 1).songLength(2);
  m.note(1, 0, 4, kUnitPeriod, 1);
  ASSERT_EQ(Play(m), 0);
  RunToRow(63);
  EXPECT_EQ(Engine.songPosition, 2);
  EXPECT_EQ(Channels[3].sampleNumber, 0);
  RunToRow(64);
  EXPECT_EQ(Channels[3].sampleNumber, 1);
}

struct SlideCase {
  const char* name;
  uint8_t effect, parameter;
  uint16_t period;
  int ticks;
  uint16_t expected;
};

class PeriodSlides : public MusicTest, public ::testing::WithParamInterface<SlideCase> {};

// The step must follow the limited period; 114432 is the step dividend 768 × 149 at 8000 Hz, so
// period 856 gives 133.
TEST_P(PeriodSlides, StopAtTheLimits) {
  const SlideCase& c = GetParam();
  ModuleBuilder m;
  m.sample(1, 50, 64, 0x40, 0, 50).note(0, 0, 1, c.period, 1, c.effect, c.parameter);
  ASSERT_EQ(Play(m), 0);
  RunToRow(0);
  RunInterrupts(c.ticks * kInterruptsPerTick);
  EXPECT_EQ(Channels[0].period, c.expected);
  EXPECT_EQ(Channels[0].step, 114432 / c.expected);
}

// 120 − 20 would be 100 and stops at 113; 850 + 50 would be 900 and stops at 856. Six ticks slide
// only five times, 400 − 5 = 395, because the sixth reads the next row.
INSTANTIATE_TEST_SUITE_P(Engine, PeriodSlides,
                         ::testing::Values(SlideCase{"UpTo113", 0x1, 20, 120, 1, 113},
                                           SlideCase{"DownTo856", 0x2, 50, 850, 1, 856},
                                           SlideCase{"UpOnFiveTicksOfARow", 0x1, 1, 400, 6, 395},
                                           SlideCase{"DownOnFiveTicksOfARow", 0x2, 2, 400, 6, 410}),
                         [](const auto& info) { return info.param.name; });

struct VolumeSlideCase {
  const char* name;
  uint8_t parameter;
  uint8_t start;
  uint8_t afterOneTick, afterRow;
};

class VolumeSlides : public MusicTest, public ::testing::WithParamInterface<VolumeSlideCase> {};

// One tick shows a single slide; five more reach the next row, so afterRow holds the result of
// five slides.
TEST_P(VolumeSlides, UseTheNibbles) {
  const VolumeSlideCase& c = GetParam();
  ModuleBuilder m;
  m.sample(1, 50, c.start, 0x40, 0, 50).note(0, 0, 1, kUnitPeriod, 1, 0xA, c.parameter);
  ASSERT_EQ(Play(m), 0);
  RunToRow(0);
  RunInterrupts(kInterruptsPerTick);
  EXPECT_EQ(Channels[0].volume, c.afterOneTick);
  RunInterrupts(5 * kInterruptsPerTick);  // the next row tick changes nothing more
  EXPECT_EQ(Channels[0].volume, c.afterRow);
}

// The high nibble raises, the low one lowers, and with both set only the low one counts: 33h takes
// 40 to 37, then to 25. From 60, 63 is followed by 64, not 66.
INSTANTIATE_TEST_SUITE_P(Engine, VolumeSlides,
                         ::testing::Values(VolumeSlideCase{"Up3", 0x30, 40, 43, 55},
                                           VolumeSlideCase{"Down3", 0x03, 40, 37, 25},
                                           VolumeSlideCase{"DownWinsOverUp", 0x33, 40, 37, 25},
                                           VolumeSlideCase{"NotAbove64", 0x30, 60, 63, 64},
                                           VolumeSlideCase{"NotBelow0", 0x0F, 20, 5, 0}),
                         [](const auto& info) { return info.param.name; });

// 80h is −128 as a signed byte and gives −8192 / 256 = −32, the lowest a channel can add, so four
// channels just reach the bottom of a signed byte.
TEST_F(EngineTest, FourChannelsAtFullVolumeSumWithoutWrapping) {
  ModuleBuilder m;
  m.sample(1, 50, 64, 0x80, 0, 50);  // the most negative byte
  for (int ch = 1; ch <= 4; ++ch) m.note(0, 0, ch, kUnitPeriod, 1);
  ASSERT_EQ(Play(m), 0);
  RunToRow(0);
  EXPECT_EQ(RunInterrupts(1)[0], 0x00);  // 4 × −32 = −128
}

}  // namespace
}  // namespace kv9::reader::music::testing
