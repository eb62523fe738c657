#pragma once
// The intro's BitmapFont files (5x6.fon, 8x10.fon): 128 glyphs of 20 rows,
// each row a 16-bit little-endian mask with column c in bit 15 − c, 5120
// bytes. Glyph 0 is not drawn: its row 0 holds the last column index and its
// row 1 the last row index of the font.

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "content/fonts/gen/sheet.h"

namespace kv9::content::intro {

struct BitmapFont {
  static constexpr int kGlyphs = 128;
  static constexpr int kRows = 20;
  static constexpr size_t kFileSize = kGlyphs * kRows * 2;

  int lastColumn = 0;  // FontLastColumn
  int lastRow = 0;     // FontLastRow
  std::array<std::array<uint16_t, kRows>, kGlyphs> masks{};

  bool ink(int glyph, int column, int row) const {
    return glyph > 0 && glyph < kGlyphs && column >= 0 && column < 16 && row >= 0 && row < kRows &&
           (masks[static_cast<size_t>(glyph)][static_cast<size_t>(row)] & (0x8000u >> column)) != 0;
  }
};

// The glyphs drawn in `sheets` (rows of 8 characters, lastRow + 1 rows each;
// codes 01h-7Fh, each at most once, the others blank). Throws SheetError for
// a code above 7Fh or given twice, or ink right of lastColumn.
BitmapFont buildBitmapFont(const std::vector<fonts::gen::Sheet>& sheets, int lastColumn, int lastRow);

std::vector<uint8_t> encodeFon(const BitmapFont& font);
// Throws std::invalid_argument unless the file has exactly 5120 bytes.
BitmapFont decodeFon(std::span<const uint8_t> bytes);

}  // namespace kv9::content::intro
