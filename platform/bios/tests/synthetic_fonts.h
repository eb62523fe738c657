#pragma once
// Test fonts: every glyph row is a value the tests can compute, so that they
// can tell which glyph, row and font landed where. Row 5 always has its
// rightmost dot set (the dot a ninth column may repeat).

#include <array>
#include <cstdint>
#include <vector>

#include "platform/bios/video_bios.h"

namespace kv9::pc::testing {

constexpr uint8_t glyphRow(int height, int ch, int row) {
  return static_cast<uint8_t>(((ch ^ (row * 0x35) ^ (height << 3)) & 0xFE) | (row == 5 ? 0x01 : 0x00));
}

struct SyntheticFonts {
  std::vector<uint8_t> f16, f14, f8;
  SyntheticFonts() {
    for (int ch = 0; ch < 256; ++ch) {
      for (int r = 0; r < 16; ++r) f16.push_back(glyphRow(16, ch, r));
      for (int r = 0; r < 14; ++r) f14.push_back(glyphRow(14, ch, r));
      for (int r = 0; r < 8; ++r) f8.push_back(glyphRow(8, ch, r));
    }
  }
  BiosFonts fonts() const { return BiosFonts{f16, f14, f8}; }
};

}  // namespace kv9::pc::testing
