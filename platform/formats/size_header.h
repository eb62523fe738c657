#pragma once
// The 4-byte header that starts the intro's picture block file and each
// sprite record of sprites.dat: the width in pixels, then the height in
// rows, 16 bits each, low byte first.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/formats/little_endian.h"

namespace kv9::formats {

inline constexpr size_t kSizeHeaderBytes = 4;

// Where the fields lie.
namespace size_field {
inline constexpr size_t kWidth = 0;
inline constexpr size_t kHeight = 2;
}  // namespace size_field

struct SizeHeader {
  uint16_t width = 0;   // pixels
  uint16_t height = 0;  // rows

  // The pixel bytes that follow, counted without a 16-bit wrap.
  uint32_t pixels() const { return uint32_t{width} * height; }
};

inline SizeHeader decodeSizeHeader(std::span<const uint8_t, kSizeHeaderBytes> bytes) {
  return {littleEndianWord(bytes, size_field::kWidth), littleEndianWord(bytes, size_field::kHeight)};
}

inline void encodeSizeHeader(const SizeHeader& header, std::span<uint8_t, kSizeHeaderBytes> bytes) {
  putLittleEndianWord(bytes, size_field::kWidth, header.width);
  putLittleEndianWord(bytes, size_field::kHeight, header.height);
}

}  // namespace kv9::formats
