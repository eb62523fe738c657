#pragma once
// The date and time of day DOS reports (INT 21h 2Ah, 2Ch): the time of day at
// power-on plus machine time, carried over into the date at midnight.

#include <cstdint>

#include "platform/machine/device_block.h"

namespace kv9::dos {

struct DosDateTime {
  uint16_t year = 1980;
  uint8_t month = 1, day = 1;
  uint8_t weekday = 0;  // 0 = Sunday
  uint8_t hour = 0, minute = 0, second = 0, hundredths = 0;
};

DosDateTime dateTimeAt(const pc::ClockState& clock);

}  // namespace kv9::dos
