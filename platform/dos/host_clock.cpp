/*
 * Fills the machine's clock state from the host's wall clock, in the host's time zone.
 */
#include "platform/dos/host_clock.h"

#include <ctime>

namespace kv9::dos {

void setClockToHostLocalTime(pc::ClockState& clock) {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  tm local{};
  localtime_r(&now.tv_sec, &local);
  // Called at power-on: machine time 0 is now.
  const int64_t sinceMidnight =
      (int64_t{local.tm_hour} * 3600 + local.tm_min * 60 + local.tm_sec) * pc::kSecond + now.tv_nsec;
  clock.now = 0;
  clock.dayTimeAtPowerOn = sinceMidnight;
  // The C library counts years from 1900 and months from 0, so 95 and 0 become 1995 and 1.
  clock.year = static_cast<uint16_t>(local.tm_year + 1900);
  clock.month = static_cast<uint8_t>(local.tm_mon + 1);
  clock.day = static_cast<uint8_t>(local.tm_mday);
  clock.weekday = static_cast<uint8_t>(local.tm_wday);
}

}  // namespace kv9::dos
