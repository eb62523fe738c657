#pragma once
// What a PCX fuzz input may ask for: the viewer decodes every line byte by
// byte, up to 480 lines × 4 planes, and past the end of the file it goes on
// decoding the last block read again, so the header alone sets the work. A
// header with 65535 bytes a line takes some 20 s under the sanitizers and
// would read as a timeout; one with 1024 bytes and 480 lines still takes
// milliseconds, most inputs' whole time. Wider lines than the first limit
// and pictures larger than the second are skipped; they take the same
// paths (the clip at every screen's right edge and at its last line), only
// longer.

#include <algorithm>
#include <cstdint>
#include <span>

#include "platform/formats/pcx_header.h"

namespace kv9::fuzz {

inline constexpr uint32_t kWidestFuzzedLine = 1024;
inline constexpr uint32_t kLargestFuzzedPicture = 128 * 1024;  // bytes a line × lines
inline constexpr int32_t kTallestScreen = 480;                  // lines; a taller picture is clipped

inline bool WithinDecodeBudget(std::span<const uint8_t> pcx) {
  using namespace formats::pcx_field;
  if (pcx.size() < kBytesPerLine + 2) return true;
  const auto word = [pcx](uint16_t at) { return uint32_t{pcx[at]} | uint32_t{pcx[at + 1u]} << 8; };
  const uint32_t bytesPerLine = word(kBytesPerLine);
  const int32_t lines = std::clamp(int32_t(word(kYmax)) - int32_t(word(kYmin)), 0, kTallestScreen) + 1;
  return bytesPerLine <= kWidestFuzzedLine && bytesPerLine * uint32_t(lines) <= kLargestFuzzedPicture;
}

}  // namespace kv9::fuzz
