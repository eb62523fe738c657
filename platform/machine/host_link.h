#pragma once
// What the machine asks of the host that presents it: pacing machine time
// against the wall clock (real-time host) or not at all (headless host),
// waiting while a program only polls, and the host's own chores at platform
// calls (input, frames, the power switch).

#include "platform/machine/types.h"

namespace kv9::pc {

class Machine;

// Thrown through the program when the machine is switched off; the program
// runner catches it and ends the process.
struct PowerOff {};

enum class PollKind : uint8_t { Keyboard, Mouse, Status };
inline constexpr int kPollKinds = 3;

class HostLink {
 public:
  virtual ~HostLink() = default;

  // Machine time is about to move on to `target`. A real-time host sleeps
  // when machine time runs too far ahead of the wall clock, and returns a
  // later time when the wall clock is ahead (the machine catches up, with
  // every interrupt at its own time). A headless host returns `target`.
  virtual Nanos pace(Nanos target) = 0;

  // The program only polls and nothing it polls can change before `target`
  // (kNever: only input could change it). Returns the time to move on to:
  // `target`, or earlier when something happened (input arrived).
  virtual Nanos idle(Machine& machine, PollKind kind, Nanos target) = 0;

  // Called at every platform call: take host input, hand out frames, throw
  // PowerOff when the machine was switched off.
  virtual void service(Machine& machine) = 0;
};

}  // namespace kv9::pc
