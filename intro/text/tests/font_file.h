#pragma once
// Small .fon files for the tests: glyph 0 with the size, and the glyphs a
// test sets row by row.

#include <cstdint>
#include <vector>

#include "intro/text/bitmap_font.h"

namespace kv9::intro::text::testing {

class FontFile {
 public:
  FontFile(uint16_t lastColumn, uint16_t lastRow) : bytes_(kFontFileSize, 0) {
    Row(0, 0, lastColumn);
    Row(0, 1, lastRow);
  }
  FontFile& Row(int glyph, int row, uint16_t mask) {
    const size_t at = 2u * static_cast<size_t>(glyph * kFontRows + row);
    bytes_[at] = static_cast<uint8_t>(mask & 0xFF);
    bytes_[at + 1] = static_cast<uint8_t>(mask >> 8);
    return *this;
  }
  const std::vector<uint8_t>& Bytes() const { return bytes_; }

 private:
  std::vector<uint8_t> bytes_;
};

}  // namespace kv9::intro::text::testing
