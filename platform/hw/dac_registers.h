#pragma once
// The VGA's colour registers (DAC) through their ports: an index to 3C8h
// (writing) or 3C7h (reading), then red, green and blue, six bits each, at
// 3C9h; after the third the index moves on to the next entry by itself.
// A whole table also goes through the video BIOS, as programs did.

#include <cstdint>
#include <span>

#include "platform/machine/memory.h"

namespace kv9::hw {

inline constexpr uint16_t kDacReadIndexPort = 0x3C7, kDacWriteIndexPort = 0x3C8, kDacDataPort = 0x3C9;

struct DacColour {
  uint8_t red = 0, green = 0, blue = 0;  // 0-63
  friend constexpr bool operator==(DacColour, DacColour) = default;
};

void writeDac(uint8_t index, DacColour colour);
DacColour readDac(uint8_t index);
// A run of entries from `first` on: three bytes (red, green, blue) each.
void writeDacRun(uint8_t first, std::span<const uint8_t> rgb);
void readDacRun(uint8_t first, std::span<uint8_t> rgb);
// `count` entries from `first` on through the video BIOS (INT 10h 1012h),
// from a table of red, green, blue bytes in emulated memory at `table`.
void setDacBlock(uint16_t first, uint16_t count, pc::FarPtr table);

}  // namespace kv9::hw
