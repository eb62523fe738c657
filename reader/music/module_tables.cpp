/*
 * Holds the one loaded module's tables, emptied before a load and after its release.
 */
#include "reader/music/module_tables.h"

namespace kv9::reader::music {

std::array<Sample, kMaxSamples + 1> SampleInfo{};
std::array<uint8_t, kOrderEntries + 1> OrderList{};
std::array<pc::FarPtr, kPatternSlots> PatternTable{};
uint8_t SampleCount = 0;
uint8_t SongLength = 0;
pc::FarPtr HeaderBuffer{};

// Drops the pointers that freeing needs, so ReleaseModule frees first.
void ClearModuleTables() {
  SampleInfo.fill(Sample{});
  OrderList.fill(0);
  PatternTable.fill(pc::FarPtr{});
  SampleCount = 0;
  SongLength = 0;
  HeaderBuffer = pc::FarPtr{};
}

}  // namespace kv9::reader::music
