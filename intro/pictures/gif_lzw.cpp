#include "intro/pictures/gif_lzw.h"

#include <array>

#include "platform/formats/gif_format.h"

namespace kv9::intro::pictures {

bool CodeReader::nextByte(uint8_t& byte) {
  while (!ended_ && blockLeft_ == 0) {
    if (position_ >= file_.size() || file_[position_] == 0) {
      ended_ = true;
    } else {
      blockLeft_ = file_[position_++];
    }
  }
  if (ended_ || position_ >= file_.size()) {
    ended_ = true;
    return false;
  }
  byte = file_[position_++];
  --blockLeft_;
  return true;
}

std::optional<uint16_t> CodeReader::next(unsigned bits) {
  while (bitCount_ < bits) {
    uint8_t byte = 0;
    if (!nextByte(byte)) return std::nullopt;
    bits_ |= uint32_t{byte} << bitCount_;
    bitCount_ += 8;
  }
  const auto code = static_cast<uint16_t>(bits_ & ((1u << bits) - 1));
  bits_ >>= bits;
  bitCount_ -= bits;
  return code;
}

void DecodeLzw(CodeReader& codes, unsigned minimumCodeSize, const std::function<bool(uint8_t)>& put) {
  constexpr unsigned kMaxCodeSize = formats::kGifMaxCodeSize;
  constexpr size_t kTableSize = size_t{1} << kMaxCodeSize;
  const uint16_t clearCode = static_cast<uint16_t>(1u << minimumCodeSize);
  const uint16_t endCode = static_cast<uint16_t>(clearCode + 1);

  // Entry c is the string of entry prefix[c] followed by suffix[c]; codes
  // below the clear code are single pixels.
  std::array<uint16_t, kTableSize> prefix{};
  std::array<uint8_t, kTableSize> suffix{};
  std::array<uint8_t, kTableSize> first{};  // each entry's first pixel
  for (uint16_t c = 0; c < clearCode; ++c) {
    suffix[c] = static_cast<uint8_t>(c);
    first[c] = static_cast<uint8_t>(c);
  }
  std::array<uint8_t, kTableSize> string{};  // one entry's pixels, last first

  unsigned codeSize = minimumCodeSize + 1;
  uint16_t highestCode = static_cast<uint16_t>((1u << codeSize) - 1);
  uint16_t nextFree = static_cast<uint16_t>(clearCode + 2);
  std::optional<uint16_t> previous;  // none right after a clear code

  // Hands out the pixels of entry `code`; false when no more are wanted.
  const auto output = [&](uint16_t code) {
    size_t length = 0;
    for (;;) {
      string[length++] = suffix[code];
      if (code < clearCode) break;
      code = prefix[code];
    }
    while (length > 0)
      if (!put(string[--length])) return false;
    return true;
  };

  for (;;) {
    const std::optional<uint16_t> read = codes.next(codeSize);
    if (!read) return;
    const uint16_t code = *read;
    if (code == clearCode) {
      codeSize = minimumCodeSize + 1;
      highestCode = static_cast<uint16_t>((1u << codeSize) - 1);
      nextFree = static_cast<uint16_t>(clearCode + 2);
      previous.reset();
      continue;
    }
    if (code == endCode) return;

    if (!previous) {
      // The code after a clear code is a single pixel.
      if (code >= clearCode) return;
      if (!output(code)) return;
      previous = code;
      continue;
    }

    // A code equal to the next free code is the previous string plus that
    // string's first pixel; a code beyond it is not in the table yet.
    if (code > nextFree) return;
    const uint8_t firstPixel = code < nextFree ? first[code] : first[*previous];
    if (nextFree < kTableSize) {
      prefix[nextFree] = *previous;
      suffix[nextFree] = firstPixel;
      first[nextFree] = first[*previous];
      ++nextFree;
      if (nextFree > highestCode && codeSize < kMaxCodeSize) {
        ++codeSize;
        highestCode = static_cast<uint16_t>((1u << codeSize) - 1);
      }
    }
    if (!output(code)) return;
    previous = code;
  }
}

}  // namespace kv9::intro::pictures
