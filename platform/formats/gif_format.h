#pragma once
// The GIF picture's blocks and its LZW code stream, as the intro reads them
// and the content tools and tests write them: the block codes, data
// sub-blocks of at most 255 bytes ended by an empty one, and variable-width
// codes of at most 12 bits packed least significant bit first.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace kv9::formats {

inline constexpr uint8_t kGifExtensionIntroducer = 0x21;
inline constexpr uint8_t kGifImageSeparator = 0x2C;
inline constexpr uint8_t kGifTrailer = 0x3B;
inline constexpr size_t kGifMaxSubBlock = 255;
// LZW: the clear code is 1 << minimum code size, the end code the one after
// it; codes start one bit wider than the minimum and grow up to 12 bits, a
// table of 4096 entries.
inline constexpr unsigned kGifMaxCodeSize = 12;
inline constexpr uint32_t kGifTableSize = 1u << kGifMaxCodeSize;

// Data cut into sub-blocks (a length byte, then that many bytes), with the
// empty block that ends them.
inline std::vector<uint8_t> gifSubBlocks(std::span<const uint8_t> data) {
  std::vector<uint8_t> out;
  for (size_t at = 0; at < data.size(); at += kGifMaxSubBlock) {
    const size_t length = std::min(kGifMaxSubBlock, data.size() - at);
    out.push_back(static_cast<uint8_t>(length));
    out.insert(out.end(), data.begin() + static_cast<std::ptrdiff_t>(at),
               data.begin() + static_cast<std::ptrdiff_t>(at + length));
  }
  out.push_back(0);
  return out;
}

// LZW codes packed least significant bit first.
class GifCodeWriter {
 public:
  void put(uint32_t code, unsigned bits) {
    buffer_ |= code << count_;
    count_ += bits;
    while (count_ >= 8) {
      bytes_.push_back(static_cast<uint8_t>(buffer_ & 0xFF));
      buffer_ >>= 8;
      count_ -= 8;
    }
  }
  // The bytes, the last one padded with zero bits.
  std::vector<uint8_t> finish() {
    if (count_ > 0) bytes_.push_back(static_cast<uint8_t>(buffer_ & 0xFF));
    buffer_ = 0;
    count_ = 0;
    return std::move(bytes_);
  }

 private:
  uint32_t buffer_ = 0;
  unsigned count_ = 0;
  std::vector<uint8_t> bytes_;
};

}  // namespace kv9::formats
