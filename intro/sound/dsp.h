#pragma once
// The Sound Blaster DSP's ports as the sample player uses them: the bounded
// write and the reset with its answer test.

#include <cstdint>

namespace kv9::intro::sound {

inline constexpr uint16_t kDspReset = 0x06;
inline constexpr uint16_t kDspReadData = 0x0A;
inline constexpr uint16_t kDspWrite = 0x0C;
inline constexpr uint16_t kDspReadStatus = 0x0E;

// Waits until the DSP at `base` takes a byte (bit 7 of base + 0Ch clear), at
// most 100 status reads, and writes the byte even when it stayed busy.
void DspWrite(uint16_t base, uint8_t value);

// Resets the DSP at `base`; true when it answers AAh within 100 tries.
bool ResetAnswers(uint16_t base);

}  // namespace kv9::intro::sound
