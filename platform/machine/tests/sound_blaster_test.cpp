/*
 * Tests the Sound Blaster through its ports, as programs use it: detection, reset, DSP commands,
 * direct output and the state left for a later program. Bytes go to the DSP at base + 0Ch and
 * answers come back at base + 0Ah, with bit 7 of base + 0Eh telling that one is waiting. Each port
 * access moves machine time on, so the tests can compare exact times. What is heard is taken with
 * drain(), which hands over the level changes since the last call, so a test drains first to drop
 * what came before.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/machine/tests/sound_fixture.h"

namespace kv9::pc {
namespace {

using testing::blasterAt;
using testing::SoundMachine;

// The reader's scan: reset each base from 210h to 260h and look for AAh.
uint16_t scanLikeTheReader(Machine& m) {
  for (uint16_t base = 0x210; base <= 0x260; base = static_cast<uint16_t>(base + 0x10)) {
    m.out(static_cast<uint16_t>(base + 6), 1);
    // The reads are only there to let machine time pass while the reset is held.
    for (int i = 0; i < 4; ++i) m.in(static_cast<uint16_t>(base + 6));
    m.out(static_cast<uint16_t>(base + 6), 0);
    for (int attempt = 0; attempt < 6; ++attempt) {
      int reads = 0;
      while (reads < 512 && !(m.in(static_cast<uint16_t>(base + 0x0E)) & 0x80)) ++reads;
      // No answer within 512 status reads uses up one attempt; a byte other than AAh does so too,
      // and after six attempts the scan moves on to the next base.
      if (reads == 512) continue;
      if (m.in(static_cast<uint16_t>(base + 0x0A)) == 0xAA) return base;
    }
  }
  return 0;
}

// The intro's test of one base: a reset held for a single port access, then
// read status and data alternately, at most 100 times.
bool answersLikeTheIntro(Machine& m, uint16_t base) {
  m.out(static_cast<uint16_t>(base + 6), 1);
  m.out(static_cast<uint16_t>(base + 6), 0);
  for (int i = 0; i < 100; ++i) {
    // The status value is dropped: only AAh in the data port counts as an answer, and the reads
    // themselves give the DSP time to finish its reset.
    m.in(static_cast<uint16_t>(base + 0x0E));
    if (m.in(static_cast<uint16_t>(base + 0x0A)) == 0xAA) return true;
  }
  return false;
}

// A found of 0 means that the scan must come back empty, as for a card at 270h, which lies beyond
// the last base tried.
struct ScanCase {
  uint16_t cardAt;
  uint16_t found;
};

class BlasterScan : public ::testing::TestWithParam<ScanCase> {};

TEST_P(BlasterScan, FindsTheCardOnlyWhereItIs) {
  SoundMachine s(blasterAt(GetParam().cardAt));
  EXPECT_EQ(scanLikeTheReader(s.machine), GetParam().found);
  if (GetParam().found != 0) {
    EXPECT_TRUE(answersLikeTheIntro(s.machine, GetParam().found));
  }
}

INSTANTIATE_TEST_SUITE_P(Bases, BlasterScan,
                         ::testing::Values(ScanCase{0x210, 0x210}, ScanCase{0x220, 0x220}, ScanCase{0x230, 0x230},
                                           ScanCase{0x240, 0x240}, ScanCase{0x250, 0x250}, ScanCase{0x260, 0x260},
                                           ScanCase{0x270, 0}, ScanCase{0x280, 0}, ScanCase{0, 0}));

TEST(Blaster, ResetAnswersAfterItsDelayAndNotBefore) {
  SoundMachine s;
  s.machine.out(0x226, 1);
  s.machine.out(0x226, 0);
  // now() already includes the cost of the write, so the moment the write took effect lies one
  // kPortCost earlier. The other tests compute their times in the same way.
  const Nanos resetEnd = s.machine.now() - kPortCost;
  EXPECT_EQ(s.machine.in(0x22E) & 0x80, 0) << "no answer straight after the reset";
  EXPECT_EQ(s.machine.in(0x22C) & 0x80, 0x80) << "the DSP is busy while it initialises";
  int reads = 0;
  while (!(s.machine.in(0x22E) & 0x80)) ++reads;
  EXPECT_GE(s.machine.now(), resetEnd + SoundBlaster::kResetTime);
  EXPECT_LT(reads, 5) << "polling the status moves machine time on to the answer";
  EXPECT_EQ(s.machine.in(0x22A), 0xAA);
  EXPECT_EQ(s.machine.in(0x22E) & 0x80, 0) << "the answer was taken";
  EXPECT_EQ(s.machine.in(0x22C) & 0x80, 0);
}

TEST(Blaster, WriteStatusIsBusyForAMomentAfterEachByte) {
  SoundMachine s;
  ASSERT_TRUE(s.dspReset());
  s.machine.out(0x22C, 0xD1);
  const Nanos written = s.machine.now() - kPortCost;
  EXPECT_EQ(s.machine.in(0x22C) & 0x80, 0x80);
  // Starts at 1 because the check above has already read the status once.
  int reads = 1;
  while (s.machine.in(0x22C) & 0x80) ++reads;
  EXPECT_GE(s.machine.now(), written + SoundBlaster::kBusyTime);
  // The slack covers a poll that begins just before the busy time ends and the one after it that
  // sees the port free.
  EXPECT_LE(s.machine.now(), written + SoundBlaster::kBusyTime + 2 * kPortCost);
  EXPECT_LE(reads, 3);
}

TEST(Blaster, AnswersVersionIdentificationAndTestRegister) {
  SoundMachine s;
  ASSERT_TRUE(s.dspReset());
  // Waits until bit 7 of the status announces a byte and only then takes it; it would spin for
  // ever if a command gave no answer.
  auto read = [&] {
    while (!(s.machine.in(0x22E) & 0x80)) {
    }
    return s.machine.in(0x22A);
  };
  s.dspWrite(0xE1);
  EXPECT_EQ(read(), SoundBlaster::kVersionMajor);
  EXPECT_EQ(read(), SoundBlaster::kVersionMinor);
  s.dspWrite(0xE0);
  s.dspWrite(0x5A);
  // E0h answers with the complement of its argument: 5Ah comes back as A5h.
  EXPECT_EQ(read(), 0xA5);
  s.dspWrite(0xE4);
  s.dspWrite(0x42);
  // E8h reads back the test register that E4h has just filled with 42h.
  s.dspWrite(0xE8);
  EXPECT_EQ(read(), 0x42);
  s.dspWrite(0xD8);
  EXPECT_EQ(read(), 0x00) << "the speaker is off after a reset";
}

TEST(Blaster, UnknownCommandsAndForeignArgumentsDoNotDerailTheCommandStream) {
  SoundMachine s;
  ASSERT_TRUE(s.dspReset());
  s.dspWrite(0xD1);
  for (uint8_t b : {0x05, 0xFF, 0x3F, 0xA7}) s.dspWrite(b);  // no commands of the DSP
  s.dspWrite(0x48);  // block size: its two argument bytes look like a direct output
  s.dspWrite(0x10);
  s.dspWrite(0x20);
  // Had the argument 10h been taken for the direct output command, 20h would now be in the DAC;
  // 80h shows that both bytes went to 48h.
  EXPECT_EQ(s.sound->blaster()->dac(), 0x80);
  s.dspWrite(0x10);
  s.dspWrite(0x33);
  EXPECT_EQ(s.sound->blaster()->dac(), 0x33);
}

TEST(Blaster, ACommandTheCardDoesNotKnowIsToldOnceOnTheConsoleInADebugBuild) {
#ifdef NDEBUG
  GTEST_SKIP() << "told in debug builds only";
#else
  SoundMachine s;
  ASSERT_TRUE(s.dspReset());
  ::testing::internal::CaptureStderr();
  // 9Ch comes three times and is reported once, even with other commands in between; 9Dh gets a
  // line of its own.
  for (uint8_t b : {0x9C, 0x9C, 0x9D, 0xD1, 0x9C}) s.dspWrite(b);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "Sound Blaster: DSP command 9Ch is not known here; ignored\n"
            "Sound Blaster: DSP command 9Dh is not known here; ignored\n");
  EXPECT_TRUE(s.sound->blaster()->speakerOn()) << "the commands after it still work";
#endif
}

TEST(Blaster, DirectOutputLevelsAppearAtTheirTimesOnlyWithTheSpeakerOn) {
  SoundMachine s;
  ASSERT_TRUE(s.dspReset());
  s.drain();
  s.dspWrite(0x10);
  s.dspWrite(0xC0);
  EXPECT_TRUE(s.drain().empty()) << "the DAC moves, but the speaker is off";

  s.dspWrite(0xD1);
  const Nanos on = s.machine.now() - kPortCost;
  s.dspWrite(0x10);
  s.dspWrite(0x40);
  const Nanos written = s.machine.now() - kPortCost;
  s.dspWrite(0xD3);
  const Nanos off = s.machine.now() - kPortCost;
  const std::vector<SoundChange> changes = s.drain();
  ASSERT_EQ(changes.size(), 3u);
  EXPECT_EQ(changes[0].time, on);
  // Levels count from the midpoint 80h: C0h is 64 steps above it, 40h is 64 steps below, and a
  // speaker that is off gives 0.
  EXPECT_EQ(changes[0].level, (0xC0 - 0x80) * kDacStep) << "the DAC held its byte while the speaker was off";
  EXPECT_EQ(changes[1].time, written);
  EXPECT_EQ(changes[1].level, (0x40 - 0x80) * kDacStep);
  EXPECT_EQ(changes[2].time, off);
  EXPECT_EQ(changes[2].level, 0);
}

TEST(Blaster, TimerHandlerAt8kHzWritesARamp) {
  SoundMachine s;
  ASSERT_TRUE(s.dspReset());
  s.dspWrite(0xD1);
  s.drain();
  std::vector<Nanos> writes;
  // Wraps from FFh to 00h after 256 ticks, which the check below follows with i & 0xFF.
  uint8_t next = 0;
  s.machine.setVector(8, s.machine.addHandler([&] {
    s.dspWrite(0x10);
    s.dspWrite(next);
    writes.push_back(s.machine.now() - kPortCost);
    ++next;
    s.machine.out(0x20, 0x20);
  }));
  s.machine.out(0x43, 0x36);
  s.machine.out(0x40, 149);
  s.machine.out(0x40, 0);
  s.machine.waitUntil(s.machine.now() + 50 * kMillisecond);
  // Masks every line, so that no later tick adds a write while the two lists are compared.
  s.machine.out(0x21, 0xFF);

  const std::vector<SoundChange> changes = s.drain();
  // 8008 ticks per second give 400 or 401 in 50 ms.
  ASSERT_GE(changes.size(), 400u);
  // The first byte (00h) moved the level away from the midpoint too.
  ASSERT_EQ(changes.size(), writes.size());
  for (size_t i = 0; i < changes.size(); ++i) {
    EXPECT_EQ(changes[i].time, writes[i]) << i;
    EXPECT_EQ(changes[i].level, (static_cast<int>(i & 0xFF) - 0x80) * kDacStep) << i;
  }
}

TEST(Blaster, AProgramStartedLaterFindsTheCardAsItWasLeft) {
  SoundMachine parent;
  ASSERT_TRUE(parent.dspReset());
  parent.dspWrite(0xD1);
  parent.dspWrite(0x10);
  parent.dspWrite(0x90);
  parent.drain();
  // The parent's sound devices go before the child's are installed. The DAC byte and the speaker
  // state must therefore come from the shared block, not from the object that wrote them.
  parent.sound.reset();
  // A child process attaches to the same block with a machine of its own.
  Machine child(parent.devices.block());
  auto sound = installSound(child);
  EXPECT_TRUE(parent.drain().empty()) << "the signal goes on at the same level";
  EXPECT_EQ(sound->blaster()->dac(), 0x90);
  EXPECT_TRUE(sound->blaster()->speakerOn());
}

}  // namespace
}  // namespace kv9::pc
