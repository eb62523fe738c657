#pragma once
// What a PCX fuzz input may ask for: the viewer decodes every line byte by
// byte, up to 480 lines × 4 planes, so a header with 65535 bytes a line
// takes some 20 s under the sanitizers and would read as a timeout. Wider
// lines than this are skipped; they take the same paths, only longer.

#include <cstdint>
#include <span>

namespace kv9::fuzz {

inline constexpr uint32_t kWidestFuzzedLine = 1024;

inline bool WithinDecodeBudget(std::span<const uint8_t> pcx) {
  constexpr size_t kBytesPerLine = 66;
  if (pcx.size() < kBytesPerLine + 2) return true;
  return (pcx[kBytesPerLine] | uint32_t{pcx[kBytesPerLine + 1]} << 8) <= kWidestFuzzedLine;
}

}  // namespace kv9::fuzz
