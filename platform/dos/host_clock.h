#pragma once
// For a real-time host: the machine's clock starts at the host's local date
// and time of day, as a PC's battery clock did. A headless run keeps the
// fixed date of ClockState for determinism.

#include "platform/machine/device_block.h"

namespace kv9::dos {

// Sets the date and the time of day at power-on (machine time 0).
void setClockToHostLocalTime(pc::ClockState& clock);

}  // namespace kv9::dos
