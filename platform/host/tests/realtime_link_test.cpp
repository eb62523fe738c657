#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/host/audio/sdl_audio_output.h"
#include "platform/host/realtime/realtime_link.h"
#include "platform/host/realtime/wake.h"

namespace kv9::host {
namespace {

class RealTimeLinkTest : public ::testing::Test {
 protected:
  pc::SharedDevices devices = pc::SharedDevices::createPrivate(pc::MachineProfile{}, pc::HostKind::RealTime);
  pc::Machine machine{devices.block()};
  RealTimeLink link{devices.block()};
};

TEST_F(RealTimeLinkTest, IdleReturnsEarlyWhenInputArrives) {
  std::atomic<bool> inputWaiting{false};
  int transfers = 0;
  link.addChore([&](pc::Machine&) { transfers += inputWaiting.exchange(false) ? 1 : 0; },
                [&] { return inputWaiting.load(); });
  std::thread host([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    inputWaiting = true;
    wakeAll(devices.block().wake);
  });
  const pc::Nanos farAway = link.wallTime() + 60 * pc::kSecond;
  const pc::Nanos resumed = link.idle(machine, pc::PollKind::Keyboard, farAway);
  host.join();
  EXPECT_LT(resumed, farAway);
  EXPECT_EQ(transfers, 1) << "the chore took the input before the program polled again";
}

TEST_F(RealTimeLinkTest, SwitchingOffEndsAnIdleProgram) {
  std::thread host([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    devices.block().poweredOff = 1;
    wakeAll(devices.block().wake);
  });
  EXPECT_THROW(link.idle(machine, pc::PollKind::Keyboard, pc::kNever), pc::PowerOff);
  host.join();
}

TEST_F(RealTimeLinkTest, MachineTimeBehindTheWallClockCatchesUp) {
  const pc::Nanos wall = link.wallTime();
  EXPECT_GE(link.pace(0), wall);
  // Ahead by less than the lead: no waiting, the target stands.
  const pc::Nanos near = link.wallTime() + RealTimeLink::kLead / 4;
  EXPECT_EQ(link.pace(near), near);
}

// A key pressed while the program runs the whole lead ahead takes effect
// at that machine time; its sound is then heard the output's latency later.
TEST_F(RealTimeLinkTest, AKeyIsHeardWithin40Milliseconds) {
  SdlAudioOutput out(devices.block(), SdlAudioOutput::Options{}, SdlAudioOutput::NoDevice{});
  EXPECT_LE(RealTimeLink::kLead + out.latency(), 40 * pc::kMillisecond);
}

// A program that only waits for the next timer event sleeps once for it:
// the idle wait ends where running ahead takes over, so pacing does not
// sleep again for the same stretch.
TEST_F(RealTimeLinkTest, WaitingForTheNextEventCostsOneWakeUp) {
  const pc::Nanos event = link.wallTime() + 30 * pc::kMillisecond;
  EXPECT_EQ(link.idle(machine, pc::PollKind::Status, event), event);
  // The wake-up comes just before the event; on a busy machine it may come
  // after it, and machine time then catches up with the wall clock.
  EXPECT_GE(link.pace(event), event);
  EXPECT_EQ(link.sleeps(), 1u);
}

// Two events a few milliseconds apart (a retrace, then a timer tick): the
// program wakes just before the first and runs ahead over the second
// instead of sleeping again for it.
TEST_F(RealTimeLinkTest, EventsCloseTogetherShareAWakeUp) {
  const pc::Nanos first = link.wallTime() + 30 * pc::kMillisecond;
  const pc::Nanos second = first + RealTimeLink::kLead / 2;
  EXPECT_EQ(link.idle(machine, pc::PollKind::Status, first), first);
  EXPECT_GE(link.wallTime(), first - RealTimeLink::kLead / 4) << "woke well before the event";
  EXPECT_EQ(link.idle(machine, pc::PollKind::Status, second), second);
  EXPECT_EQ(link.sleeps(), 1u);
}

// 8 kHz output: machine time moves on in 125 µs steps. The program sleeps
// once per lead, not once per step or per look at the wall clock.
TEST_F(RealTimeLinkTest, RunningAheadSleepsOncePerLead) {
  const pc::Nanos start = link.wallTime();
  constexpr pc::Nanos kStretch = 100 * pc::kMillisecond;
  for (pc::Nanos t = start; t < start + kStretch; t += pc::kSecond / 8'000) t = link.pace(t);
  EXPECT_LE(link.sleeps(), static_cast<uint64_t>(kStretch / RealTimeLink::kLead) + 1);
}

// The same when the program waits idly for each of those events.
TEST_F(RealTimeLinkTest, WaitingForEventsAt8kHzSleepsOncePerLead) {
  pc::Nanos& now = devices.block().clock.now;
  now = link.wallTime();
  const pc::Nanos end = now + 100 * pc::kMillisecond;
  while (now < end) now = link.idle(machine, pc::PollKind::Status, now + pc::kSecond / 8'000);
  EXPECT_LE(link.sleeps(), static_cast<uint64_t>(100 * pc::kMillisecond / RealTimeLink::kLead) + 1);
}

}  // namespace
}  // namespace kv9::host
