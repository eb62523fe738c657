/*
 * Programs timer channel 2 and port 61h as a program would, lets machine time run, and looks at
 * the level changes this leaves in the sound state. Draining first discards what the setup
 * produced, so a later drain holds the changes of the stretch under test. Sound needs both port
 * bits and a running count that is low enough to hear.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/machine/tests/sound_fixture.h"

namespace kv9::pc {
namespace {

using testing::SoundMachine;

TEST(Speaker, GateAndDataWithoutACountStaySilent) {
  SoundMachine s;
  s.drain();
  // What the reader does when music starts: both bits set, channel 2 in
  // mode 0 with no count.
  s.machine.out(0x61, static_cast<uint8_t>(s.machine.in(0x61) | 0x03));
  s.machine.out(0x43, 0x90);
  s.machine.waitUntil(s.machine.now() + 100 * kMillisecond);
  EXPECT_TRUE(s.drain().empty());
  EXPECT_EQ(s.state().level, 0);
  EXPECT_FALSE(s.sound->speaker().coneOut(s.machine.now()));
}

TEST(Speaker, ASquareWaveFollowsChannel2WhileGatedAndStopsWithTheBits) {
  SoundMachine s;
  s.machine.out(0x43, 0xB6);  // channel 2, low then high byte, mode 3
  s.machine.out(0x42, 0xA9);
  s.machine.out(0x42, 0x04);  // 1193: about 1 kHz
  s.drain();
  s.machine.out(0x61, static_cast<uint8_t>(s.machine.in(0x61) | 0x03));
  s.machine.waitUntil(s.machine.now() + 10 * kMillisecond);
  s.machine.out(0x61, static_cast<uint8_t>(s.machine.in(0x61) & 0xFC));
  const std::vector<SoundChange> changes = s.drain();
  // 10 ms of 1 kHz: about 20 edges, alternating, half a period apart.
  ASSERT_GE(changes.size(), 19u);
  ASSERT_LE(changes.size(), 22u);
  // Neighbouring levels must differ throughout, but the spacing check leaves out the first and
  // last gaps, which the gate cuts at arbitrary points of the wave.
  for (size_t i = 0; i < changes.size(); ++i) {
    if (i + 1 < changes.size()) {
      EXPECT_NE(changes[i].level, changes[i + 1].level);
    }
    if (i >= 1 && i + 2 < changes.size()) {
      // An odd count splits unevenly in mode 3: 597 ticks high and 596 low, about 500.3 and 499.5
      // microseconds, both within the tolerance.
      EXPECT_NEAR(static_cast<double>(changes[i + 1].time - changes[i].time), 500'000.0, 1'000.0) << i;
    }
  }
  EXPECT_EQ(changes.back().level, 0) << "clearing the bits silences the speaker";
  s.machine.waitUntil(s.machine.now() + 10 * kMillisecond);
  EXPECT_TRUE(s.drain().empty());
}

TEST(Speaker, AnUltrasonicCountLeavesTheConeAtRest) {
  SoundMachine s;
  s.machine.out(0x43, 0xB6);
  // A count of 2 toggles at about 597 kHz.
  s.machine.out(0x42, 2);
  s.machine.out(0x42, 0);
  s.machine.out(0x61, 0x03);
  s.drain();
  s.machine.waitUntil(s.machine.now() + 10 * kMillisecond);
  EXPECT_TRUE(s.drain().empty());
  EXPECT_EQ(s.state().level, 0);
}

}  // namespace
}  // namespace kv9::pc
