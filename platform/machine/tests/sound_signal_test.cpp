/*
 * Drives a SoundSignal with stamped speaker and blaster settings and reads the outcome back from
 * the ring in SoundState. The signal is the producer: it adds both sources into one level and
 * queues an entry when that level changes. The test is the consumer, peeking at the oldest entry
 * and then popping it.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/machine/sound_signal.h"

namespace kv9::pc {
namespace {

TEST(SoundSignal, SpeakerAndDacAddUpAndUnchangedLevelsAreNotRepeated) {
  auto state = std::make_unique<SoundState>();
  SoundSignal signal(*state);
  signal.setBlaster(10, 0x90, true);
  signal.setSpeaker(20, true);
  signal.setSpeaker(30, true);
  signal.setBlaster(40, 0x90, false);
  // 90h lies 10h above the DAC's middle, 80h. The setting at time 30 repeats the speaker's level,
  // so it leaves no entry.
  const int32_t expected[] = {0x10 * kDacStep, 0x10 * kDacStep + kSpeakerLevel, kSpeakerLevel};
  const Nanos times[] = {10, 20, 40};
  for (int i = 0; i < 3; ++i) {
    const SoundChange* c = peekSoundChange(*state);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->time, times[i]);
    EXPECT_EQ(c->level, expected[i]);
    popSoundChange(*state);
  }
  EXPECT_EQ(peekSoundChange(*state), nullptr);
}

TEST(SoundSignal, AFullRingCoalescesTheNewestChangesUntilThereIsRoom) {
  auto state = std::make_unique<SoundState>();
  SoundSignal signal(*state);
  const uint32_t n = SoundState::kRingSize + 100;
  for (uint32_t i = 0; i < n; ++i) signal.setBlaster(i, static_cast<uint8_t>(i & 1 ? 0x00 : 0xFF), true);
  EXPECT_EQ(state->coalesced, 100u);
  EXPECT_EQ(state->written.load(), SoundState::kRingSize);

  // The consumer takes one; the held change (the newest) goes in at the next flush.
  popSoundChange(*state);
  signal.flush();
  uint64_t last = 0;
  Nanos lastTime = -1;
  while (const SoundChange* c = peekSoundChange(*state)) {
    EXPECT_GT(c->time, lastTime) << "stamps stay in order";
    lastTime = c->time;
    // A negative level survives uint64_t, as the cast back to int32_t keeps the low 32 bits.
    last = static_cast<uint64_t>(c->level);
    popSoundChange(*state);
  }
  EXPECT_EQ(lastTime, Nanos{n - 1});
  EXPECT_EQ(static_cast<int32_t>(last), state->level);
}

}  // namespace
}  // namespace kv9::pc
