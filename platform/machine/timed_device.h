#pragma once
// A device that does something at a machine time of its own (a timer that
// fires, a sound card that ends a block, a script that presses a key).

#include "platform/machine/types.h"

namespace kv9::pc {

class TimedDevice {
 public:
  virtual ~TimedDevice() = default;
  // The earliest machine time at which the device acts, or kNever.
  virtual Nanos nextEvent() const = 0;
  // Machine time has reached nextEvent(): act (raise an interrupt line, move
  // state on). Must move nextEvent() past `now` or to kNever.
  virtual void onEvent(Nanos now) = 0;

  // Whether the device calls eventMoved() whenever nextEvent() changes other
  // than in onEvent(): its machine then keeps the time instead of asking at
  // every step (the timer and the sound devices, asked at every port access).
  // A device whose next event can move by itself (host input arriving from
  // another thread, state another process shares) says no and is asked.
  virtual bool tellsWhenEventMoves() const { return false; }

  // Set by the machine for a device that tells: raised by eventMoved().
  void setMovedFlag(bool* flag) { moved_ = flag; }

 protected:
  void eventMoved() {
    if (moved_) *moved_ = true;
  }

 private:
  bool* moved_ = nullptr;
};

}  // namespace kv9::pc
