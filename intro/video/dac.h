#pragma once
// The palette (DAC): 256 entries of 6-bit red, green and blue (0-63); the
// DAC keeps the low six bits of every value written.

#include <cstdint>
#include <span>

#include "platform/hw/dac_registers.h"

namespace kv9::intro::video {

using hw::DacColour;  // red, green, blue 0-63

void WriteDac(uint8_t index, uint8_t red, uint8_t green, uint8_t blue);
// Waits until a vertical retrace is in progress (at once while one is), then
// as WriteDac: a burst of calls costs at most one wait.
void WriteDacAtRetrace(uint8_t index, uint8_t red, uint8_t green, uint8_t blue);
// Red and green at once, blue at the start of the next blanking interval.
void WriteDacAtBlank(uint8_t index, uint8_t red, uint8_t green, uint8_t blue);
// All 256 entries through the BIOS, red, green, blue per entry.
void LoadDacBlock(std::span<const uint8_t, 768> table);
// One entry through the BIOS.
DacColour ReadDac(uint8_t index);

}  // namespace kv9::intro::video
