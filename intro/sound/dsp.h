#pragma once
// The DSP's bounded write and its reset with the answer test, as the
// sample player does them.

#include <cstdint>

namespace kv9::intro::sound {

// Waits until the DSP at `base` takes a byte (bit 7 of base + 0Ch clear), at
// most 100 status reads, and writes the byte even when it stayed busy.
void DspWrite(uint16_t base, uint8_t value);

// Resets the DSP at `base`; true when it answers AAh within 100 tries.
bool ResetAnswers(uint16_t base);

}  // namespace kv9::intro::sound
