#pragma once
// How a song plays its samples: the periods each sample sounds at, found by
// playing the song up to its loop.

#include <array>
#include <cstdint>
#include <map>

#include "content/music/module.h"

namespace kv9::music {

struct SampleUse {
  std::map<uint16_t, long> ticksAtPeriod;  // ticks spent at each period
  bool played() const { return !ticksAtPeriod.empty(); }
  uint16_t lowestPeriod() const;  // the highest note
  uint16_t commonPeriod() const;  // the most played period
};

// Index 0 is sample number 1. A channel counts towards its last sample from
// its first note on, until another sample takes over.
std::array<SampleUse, kSampleSlots> sampleUsage(const Module& module);

}  // namespace kv9::music
