// Starting and stopping: the timer, the interrupt vector, the PIC mask and
// the speaker gate as playing leaves them and as stopping restores them.

#include <gtest/gtest.h>

#include "platform/pc.h"
#include "platform/rtl/runtime.h"
#include "reader/music/engine_state.h"
#include "reader/music/module_tables.h"
#include "reader/music/music.h"
#include "reader/music/tests/music_fixture.h"

namespace kv9::reader::music::testing {
namespace {

using PlaybackTest = MusicTest;

ModuleBuilder SmallModule() {
  ModuleBuilder m;
  m.sample(1, 500, 64, 0x30, 0, 500).note(0, 0, 1, 428, 1);
  return m;
}

uint32_t BiosTicks() { return pc::Machine::current().memory().read32(0x46C); }

TEST_F(PlaybackTest, PlayingOwnsTheTimerAndStoppingGivesItBack) {
  const pc::FarPtr biosTimer = machine.vector(8);
  pc::portOut(0x21, 0x3B);  // IRQ 0 and 1 masked, among others
  const uint32_t freeBefore = rtl::memAvail();

  ASSERT_EQ(Play(SmallModule()), 0);
  EXPECT_TRUE(Engine.playing);
  EXPECT_EQ(machine.pic().mask(), 0x38);
  EXPECT_NE(machine.vector(8), biosTimer);
  EXPECT_EQ(machine.pit().divisor(0), 149u);
  EXPECT_EQ(machine.pit().port61() & 3, 3);
  EXPECT_EQ(sound->blaster()->timeConstant(), 0xCE);
  const uint32_t ticks = BiosTicks();
  RunInterrupts(8000);
  EXPECT_EQ(BiosTicks(), ticks);  // the BIOS tick is not chained

  StopMusic();
  EXPECT_FALSE(Engine.playing);
  EXPECT_EQ(machine.pic().mask(), 0x38);  // as found, with IRQ 0 and 1 enabled
  EXPECT_EQ(machine.pit().divisor(0), 65536u);
  EXPECT_EQ(machine.vector(8), biosTimer);
  EXPECT_EQ(machine.pit().port61() & 3, 0);
  EXPECT_EQ(rtl::memAvail(), freeBefore);
  EXPECT_TRUE(HeaderBuffer.isNull());
  EXPECT_TRUE(PatternTable[0].isNull());
  EXPECT_TRUE(SampleInfo[1].data.isNull());

  machine.waitUntil(machine.now() + pc::kSecond);
  EXPECT_GE(BiosTicks(), ticks + 17);  // the BIOS counts again
}

TEST_F(PlaybackTest, StoppingWhenNothingPlaysChangesNothing) {
  pc::portOut(0x21, 0x5A);
  const pc::FarPtr timer = machine.vector(8);
  const uint32_t freeBefore = rtl::memAvail();
  StopMusic();
  EXPECT_EQ(machine.pic().mask(), 0x5A);
  EXPECT_EQ(machine.vector(8), timer);
  EXPECT_EQ(rtl::memAvail(), freeBefore);
}

TEST_F(PlaybackTest, AModuleStartsWithTheSpeedThePreviousOneLeft) {
  ModuleBuilder fast;
  fast.sample(1, 50, 64).note(0, 0, 1, 428, 1, 0xF, 3);
  ASSERT_EQ(Play(fast), 0);
  RunToRow(0);
  StopMusic();
  ASSERT_EQ(Play(SmallModule()), 0);
  EXPECT_EQ(Engine.speed, 3);
  EXPECT_EQ(Engine.songPosition, 1);
  EXPECT_EQ(Engine.notePosition, 1);
  for (const ChannelState& c : Channels) {
    EXPECT_TRUE(c.data.isNull());
    EXPECT_EQ(c.volume, 64);
  }
}

TEST_F(PlaybackTest, TheMenuKeepsWorkingWhileMusicPlays) {
  ASSERT_EQ(Play(SmallModule()), 0);
  // A foreground busy wait of half a second: the music goes on meanwhile.
  const pc::Nanos start = machine.now();
  while (machine.now() < start + pc::kSecond / 2) pc::portIn(0x3DA);
  EXPECT_GE(Engine.songPosition, 1);
  EXPECT_GT(Channels[0].position, 0);
  EXPECT_EQ(dac(), static_cast<uint8_t>(((0x30 * 64) >> 8) ^ 0x80));
}

}  // namespace
}  // namespace kv9::reader::music::testing

namespace kv9::reader::music::testing {
namespace {

// A DSP at 22Ch that records the bytes written and stays busy for a number
// of status reads after chosen writes.
class StubbornDsp final : public pc::PortDevice {
 public:
  std::vector<uint8_t> written;
  std::vector<std::pair<size_t, int>> busyAfter;  // after write n, busy for this many reads
  uint8_t in(uint16_t) override {
    if (busyReads_ > 0) {
      --busyReads_;
      return 0x80;
    }
    return 0x00;
  }
  void out(uint16_t, uint8_t value) override {
    written.push_back(value);
    for (const auto& [n, reads] : busyAfter) {
      if (n == written.size()) busyReads_ = reads;
    }
  }

 private:
  int busyReads_ = 0;
};

TEST_F(PlaybackTest, ADspThatStaysBusyNeverSeesACommandTakenForItsByte) {
  StubbornDsp dsp;
  ASSERT_EQ(Play(SmallModule()), 0);
  machine.ports().map(0x22C, 0x22C, &dsp);
  // The handler's first command waits out its bound before the byte: the
  // DSP still waits for that byte when the next interrupt comes.
  dsp.busyAfter = {{1, 100}};
  RunInterrupts(4);
  StopMusic();
  ASSERT_GE(dsp.written.size(), 2u);
  EXPECT_EQ(dsp.written.size() % 2, 0u) << "every command has its byte";
  for (size_t i = 0; i + 1 < dsp.written.size(); i += 2) {
    EXPECT_EQ(dsp.written[i], pc::dsp::kDirectOutput) << i;
  }
  EXPECT_LT(dsp.written.size(), 8u) << "the late byte completed the first command, no extra command went between";
}

}  // namespace
}  // namespace kv9::reader::music::testing
