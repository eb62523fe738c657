#pragma once
// The loaded module as the timer interrupt walks it: the sample table, the
// order list and the pattern blocks. Sample data and patterns are heap
// blocks in conventional memory, read in place by the handler. Tables are
// 1-based as the module counts them: entry 0 is unused.

#include <array>
#include <cstdint>

#include "platform/formats/module_format.h"
#include "platform/machine/types.h"

namespace kv9::reader::music {

inline constexpr int kMaxSamples = formats::kLayout31.samples;
inline constexpr int kOrderEntries = formats::kOrderEntries;
inline constexpr int kPatternSlots = formats::kPatternSlots;
inline constexpr uint32_t kPatternBytes = formats::kPatternBytes;  // 64 rows × 4 channels × 4 bytes
inline constexpr uint32_t kHeaderBytes = 4096;

struct Sample {
  pc::FarPtr data;         // null: a sample without data
  uint16_t size = 0;       // bytes of data; a note's first pass plays up to here
  uint16_t loopStart = 0;  // 0: no loop
  uint16_t loopEnd = 0;    // one past the loop's last byte
  uint8_t volume = 0;      // 0-64
};

extern std::array<Sample, kMaxSamples + 1> SampleInfo;        // entries 1..31
extern std::array<uint8_t, kOrderEntries + 1> OrderList;      // entries 1..128
extern std::array<pc::FarPtr, kPatternSlots> PatternTable;    // slot p: pattern p, null = empty

extern uint8_t SampleCount;     // 15 or 31
extern uint8_t SongLength;      // the module's number of song positions
extern pc::FarPtr HeaderBuffer; // the first 4096 bytes of the file; null when none is loaded

// Empties the tables (nothing is released).
void ClearModuleTables();

}  // namespace kv9::reader::music
