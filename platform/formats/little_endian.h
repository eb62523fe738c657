#pragma once
// 16-bit words stored low byte first, as the PC's own files hold them.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace kv9::formats {

inline uint16_t littleEndianWord(std::span<const uint8_t> bytes, size_t at) {
  return static_cast<uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

inline void putLittleEndianWord(std::span<uint8_t> bytes, size_t at, uint16_t value) {
  bytes[at] = static_cast<uint8_t>(value & 0xFF);
  bytes[at + 1] = static_cast<uint8_t>(value >> 8);
}

inline void appendLittleEndianWord(std::vector<uint8_t>& out, uint16_t value) {
  out.push_back(static_cast<uint8_t>(value & 0xFF));
  out.push_back(static_cast<uint8_t>(value >> 8));
}

}  // namespace kv9::formats
