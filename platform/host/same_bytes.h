#pragma once
// Whether two stretches of bytes are the same, compared a word at a time
// inline: the stretches a frame is compared in (a chunk of a row, a block
// of video memory, a pixel) are a few dozen bytes, too short to be worth a
// call to memcmp.

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace kv9::host {

inline bool sameBytes(const uint8_t* a, const uint8_t* b, size_t n) {
  size_t at = 0;
  for (; at + 8 <= n; at += 8) {
    uint64_t x = 0, y = 0;
    std::memcpy(&x, a + at, 8);
    std::memcpy(&y, b + at, 8);
    if (x != y) return false;
  }
  for (; at < n; ++at) {
    if (a[at] != b[at]) return false;
  }
  return true;
}

// The same for N bytes known when compiling (a chunk of pixels or one pixel).
template <size_t N>
bool sameBytes(const uint8_t* a, const uint8_t* b) {
  const auto word = [](const uint8_t* p, size_t at, auto type) {
    decltype(type) v;
    std::memcpy(&v, p + at, sizeof v);
    return v;
  };
  uint64_t differs = 0;
  size_t at = 0;
  for (; at + 8 <= N; at += 8) differs |= word(a, at, uint64_t{}) ^ word(b, at, uint64_t{});
  for (; at + 2 <= N; at += 2) differs |= static_cast<uint16_t>(word(a, at, uint16_t{}) ^ word(b, at, uint16_t{}));
  if (at < N) differs |= static_cast<uint8_t>(a[at] ^ b[at]);
  return differs == 0;
}

}  // namespace kv9::host
