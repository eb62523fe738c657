#pragma once
// Small .fon files for the tests: glyph 0 with the size, and the glyphs a
// test sets row by row.

#include <cstdint>
#include <vector>

#include "intro/text/bitmap_font.h"
#include "platform/formats/little_endian.h"

namespace kv9::intro::text::testing {

class FontFile {
 public:
  FontFile(uint16_t lastColumn, uint16_t lastRow) : bytes_(formats::kFonFileSize, 0) {
    Row(formats::kFonSizeGlyph, formats::kFonLastColumnRow, lastColumn);
    Row(formats::kFonSizeGlyph, formats::kFonLastRowRow, lastRow);
  }
  FontFile& Row(size_t glyph, size_t row, uint16_t mask) {
    formats::putLittleEndianWord(bytes_, formats::fonMaskAt(glyph, row), mask);
    return *this;
  }
  const std::vector<uint8_t>& Bytes() const { return bytes_; }

 private:
  std::vector<uint8_t> bytes_;
};

}  // namespace kv9::intro::text::testing
