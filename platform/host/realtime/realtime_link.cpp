#include "platform/host/realtime/realtime_link.h"

#include <algorithm>

#include "platform/host/realtime/wake.h"

namespace kv9::host {

RealTimeLink::RealTimeLink(pc::DeviceBlock& devices) : devices_(devices) {
  if (devices_.clock.wallEpoch == 0) devices_.clock.wallEpoch = monotonicNanos() - devices_.clock.now;
}

void RealTimeLink::addChore(std::function<void(pc::Machine&)> chore, std::function<bool()> pending) {
  chores_.push_back(Chore{std::move(chore), std::move(pending)});
}

pc::Nanos RealTimeLink::wallTime() const { return monotonicNanos() - devices_.clock.wallEpoch; }

bool RealTimeLink::anythingPending() const {
  for (const Chore& c : chores_) {
    if (c.pending && c.pending()) return true;
  }
  return false;
}

pc::Nanos RealTimeLink::pace(pc::Nanos target) {
  // Machine time moves in microsecond steps between reads of the wall clock;
  // reading it at every port access would cost more than the access.
  if (target >= lastPaced_ && target - lastPaced_ < kPaceStep) return target;
  lastPaced_ = target;
  pc::Nanos wall = wallTime();
  if (target > wall + kLead) {
    // Too far ahead: sleep until the wall clock has caught up, in one go, so
    // that a program that runs ahead by the lead again and again (music at
    // 8 kHz) sleeps once per lead, a few hundred times a second.
    while (target > wall) {
      if (devices_.poweredOff.load(std::memory_order_relaxed)) throw pc::PowerOff{};
      const uint32_t seen = devices_.wake.load(std::memory_order_acquire);
      sleep(seen, target - wall);
      if (devices_.wake.load(std::memory_order_acquire) != seen) break;  // input or a frame request: go on
      wall = wallTime();
    }
    wall = wallTime();
  }
  // Behind the wall clock: catch up.
  return std::max(target, wall);
}

pc::Nanos RealTimeLink::idle(pc::Machine& machine, pc::PollKind, pc::Nanos target) {
  for (;;) {
    service(machine);
    // A near event (polls between the interrupts of 8 kHz output) is reached
    // by running ahead, paced as any step: no look at the wall clock at
    // every poll.
    if (target - machine.now() < kPaceStep) {
      pace(target);
      return target;
    }
    const uint32_t seen = devices_.wake.load(std::memory_order_acquire);
    const pc::Nanos wall = wallTime();
    // A target within the lead is reached by running ahead. Beyond it the
    // program sleeps until just before the target (kWakeMargin), and at
    // least until the wall clock has caught up with machine time (near
    // events while the lead is used up, as at 8 kHz: one sleep per lead, as
    // pace() does). Waking late, not a whole lead early, leaves the lead for
    // the events that follow: a retrace and a timer tick a few milliseconds
    // apart take one wake-up, not two. Either way one wake-up, never a run
    // of short ones; pace() then need not sleep again for the same stretch.
    if (target <= wall + kLead) return target;
    if (anythingPending()) return std::max(machine.now(), wall);
    const pc::Nanos wakeAt = std::max(target - kWakeMargin, machine.now());
    sleep(seen, std::min(wakeAt - wall, kMaxSleep));
    // Whatever woke us (input, a frame request, the power switch) is handled
    // by the next service(); then the program polls again.
    if (devices_.wake.load(std::memory_order_acquire) != seen) {
      service(machine);
      return std::max(machine.now(), std::min(target, wallTime()));
    }
  }
}

void RealTimeLink::sleep(uint32_t seen, pc::Nanos timeout) {
  ++sleeps_;
  waitFor(devices_.wake, seen, timeout);
}

void RealTimeLink::service(pc::Machine& machine) {
  if (devices_.poweredOff.load(std::memory_order_relaxed)) throw pc::PowerOff{};
  for (Chore& c : chores_) c.run(machine);
}

}  // namespace kv9::host
