#pragma once
// The 44-byte header of a 16-bit mono PCM WAV file.

#include <array>
#include <cstdint>

namespace kv9::host {

inline constexpr uint32_t kWavHeaderSize = 44;
// The largest sample data a WAV file's 32-bit sizes can describe.
inline constexpr uint64_t kWavMaxDataBytes = 0xFFFFFFFFull - (kWavHeaderSize - 8);

std::array<uint8_t, kWavHeaderSize> wavHeader(uint32_t rate, uint64_t dataBytes);

}  // namespace kv9::host
