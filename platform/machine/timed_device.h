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
};

}  // namespace kv9::pc
