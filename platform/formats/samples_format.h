#pragma once
// The credits shooter's samples.dat, little-endian: three records (the shot,
// the explosion and the closing sound), each a 16-bit length n and n bytes
// of signed 8-bit PCM (two's complement).

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/formats/little_endian.h"

namespace kv9::formats {

inline constexpr size_t kSampleRecords = 3;
inline constexpr size_t kSampleLengthBytes = 2;  // before a sound's bytes
inline constexpr size_t kSampleMaxBytes = 0xFFFF;

inline uint16_t decodeSampleLength(std::span<const uint8_t, kSampleLengthBytes> bytes) {
  return littleEndianWord(bytes, 0);
}

// Appends one record; `pcm` has at most kSampleMaxBytes bytes.
inline void appendSampleRecord(std::vector<uint8_t>& out, std::span<const int8_t> pcm) {
  appendLittleEndianWord(out, static_cast<uint16_t>(pcm.size()));
  for (const int8_t s : pcm) out.push_back(static_cast<uint8_t>(s));
}

// A file byte as the unsigned 8-bit sample a Sound Blaster plays: its top bit inverted.
constexpr uint8_t unsignedSample(uint8_t fileByte) { return static_cast<uint8_t>(fileByte ^ 0x80); }

}  // namespace kv9::formats
