/*
 * Plays the song on a Player one tick at a time until it loops or 90000 ticks have passed, and
 * after each tick books every channel's current sample and period. The mixed bytes land in a
 * scratch buffer and are dropped.
 */
#include "content/music/preview/usage.h"

#include <algorithm>

#include "content/music/preview/player.h"

namespace kv9::music {

uint16_t SampleUse::lowestPeriod() const { return ticksAtPeriod.empty() ? 0 : ticksAtPeriod.begin()->first; }

uint16_t SampleUse::commonPeriod() const {
  // max_element keeps the first of equal counts and the map ascends, so a tie yields the lowest
  // period.
  const auto most = std::max_element(ticksAtPeriod.begin(), ticksAtPeriod.end(),
                                     [](const auto& a, const auto& b) { return a.second < b.second; });
  return most == ticksAtPeriod.end() ? 0 : most->first;
}

std::array<SampleUse, kSampleSlots> sampleUsage(const Module& module) {
  std::array<SampleUse, kSampleSlots> use{};
  Player player(module);
  std::array<uint8_t, kBytesPerTick> scratch{};
  for (long t = 0; t < 50L * 60 * 30 && player.end() == SongEnd::NotYet; ++t) {
    player.tick(scratch);
    for (int ch = 0; ch < kChannels; ++ch) {
      const Voice& v = player.voice(ch);
      if (v.sample >= 1 && v.sample <= kSampleSlots && v.period != 0)
        ++use[static_cast<size_t>(v.sample - 1)].ticksAtPeriod[v.period];
    }
  }
  return use;
}

}  // namespace kv9::music
