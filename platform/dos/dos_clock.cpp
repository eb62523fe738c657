/*
 * Splits the machine's clock into calendar date, weekday and time of day, working on whole days
 * and the remainder within the last one.
 */
#include "platform/dos/dos_clock.h"

#include <algorithm>
#include <chrono>

namespace kv9::dos {

DosDateTime dateTimeAt(const pc::ClockState& clock) {
  using namespace std::chrono;
  constexpr int64_t kDay = 86'400 * pc::kSecond;
  // Negative or absurd values are clamped rather than trusted.
  const int64_t sinceMidnight = std::clamp<int64_t>(clock.dayTimeAtPowerOn, 0, kDay - 1) + std::clamp<int64_t>(clock.now, 0, 36'500 * kDay);
  const int64_t days = sinceMidnight / kDay;
  const int64_t t = sinceMidnight % kDay;

  year_month_day start{year{clock.year}, month{clock.month}, day{clock.day}};
  // An impossible start date, such as 30 February, falls back to 1 January 1980, so the day
  // arithmetic below begins from a real date.
  if (!start.ok()) start = year_month_day{year{1980}, month{1}, day{1}};
  const sys_days date = sys_days{start} + std::chrono::days{days};
  const year_month_day ymd{date};

  DosDateTime out;
  out.year = static_cast<uint16_t>(std::clamp(static_cast<int>(ymd.year()), 1980, 2099));
  out.month = static_cast<uint8_t>(static_cast<unsigned>(ymd.month()));
  out.day = static_cast<uint8_t>(static_cast<unsigned>(ymd.day()));
  out.weekday = static_cast<uint8_t>(weekday{date}.c_encoding());
  // Counted in hundredths of a second: 13:05:09.25 is 4,710,925, giving 25 hundredths, 9 seconds,
  // 5 minutes and 13 hours. The hour needs no modulo since t is under one day.
  const int64_t centis = t / (10 * pc::kMillisecond);
  out.hundredths = static_cast<uint8_t>(centis % 100);
  out.second = static_cast<uint8_t>(centis / 100 % 60);
  out.minute = static_cast<uint8_t>(centis / 6'000 % 60);
  out.hour = static_cast<uint8_t>(centis / 360'000);
  return out;
}

}  // namespace kv9::dos
