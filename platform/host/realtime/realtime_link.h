#pragma once
// The real-time host's side of the machine: machine time follows the wall
// clock. The program may run a little ahead (then it sleeps, so an idle or
// I/O-bound program costs almost no CPU) and catches up when it falls behind
// (every interrupt still runs at its own time, so the sound stays continuous).
// Used by the program that owns the window and by child programs attached to
// its device block alike.

#include <functional>
#include <vector>

#include "platform/machine/host_link.h"
#include "platform/machine/machine.h"

namespace kv9::host {

class RealTimeLink : public pc::HostLink {
 public:
  // How far machine time may run ahead of the wall clock before the program
  // sleeps. A longer lead means fewer sleeps (8 kHz output sleeps once per
  // lead); a key then takes at most the lead more to be heard: with the
  // audio output's 29 ms, under 40 ms.
  static constexpr pc::Nanos kLead = 10'500 * pc::kMicrosecond;
  // The longest sleep while idle; the power switch, input and frame requests
  // wake it earlier. Longer than the BIOS timer's 55 ms, so that waiting for
  // its next tick is one sleep.
  static constexpr pc::Nanos kMaxSleep = 250 * pc::kMillisecond;
  // Machine time that may pass between two looks at the wall clock.
  static constexpr pc::Nanos kPaceStep = 500 * pc::kMicrosecond;
  // How long before a far event an idle program wakes: running ahead from
  // there, the lead then also takes in the events after it.
  static constexpr pc::Nanos kWakeMargin = 1 * pc::kMillisecond;

  explicit RealTimeLink(pc::DeviceBlock& devices);

  // Host chores run at every platform call (input transfer, frame hand-out).
  // `pending` says whether the chore has work waiting (makes idle return early).
  void addChore(std::function<void(pc::Machine&)> chore, std::function<bool()> pending = {});

  pc::Nanos pace(pc::Nanos target) override;
  pc::Nanos idle(pc::Machine& machine, pc::PollKind kind, pc::Nanos target) override;
  void service(pc::Machine& machine) override;

  // Machine time as the wall clock tells it.
  pc::Nanos wallTime() const;

  // How many times the program has gone to sleep: each costs a wake-up.
  uint64_t sleeps() const { return sleeps_; }

 private:
  void sleep(uint32_t seen, pc::Nanos timeout);

  bool anythingPending() const;

  pc::DeviceBlock& devices_;
  pc::Nanos lastPaced_ = pc::kNever;  // machine time at the last look at the wall clock
  struct Chore {
    std::function<void(pc::Machine&)> run;
    std::function<bool()> pending;
  };
  std::vector<Chore> chores_;
  uint64_t sleeps_ = 0;
};

}  // namespace kv9::host
