#pragma once
// The intro's BitmapFont files (5x6.fon, 8x10.fon; the layout is
// platform/formats/fon_format.h): the glyphs drawn in the font sheets, and
// the font read back for the previews and the checks.

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "content/fonts/gen/sheet.h"
#include "platform/formats/fon_format.h"

namespace kv9::content::intro {

struct BitmapFont {
  static constexpr int kGlyphs = formats::kFonGlyphs;
  static constexpr int kRows = formats::kFonRows;
  static constexpr int kColumns = formats::kFonColumns;

  int lastColumn = 0;  // FontLastColumn
  int lastRow = 0;     // FontLastRow
  formats::FonMasks masks{};

  bool ink(int glyph, int column, int row) const {
    return glyph > 0 && glyph < kGlyphs && column >= 0 && column < kColumns && row >= 0 && row < kRows &&
           (masks[static_cast<size_t>(glyph)][static_cast<size_t>(row)] & formats::fonColumnBit(column)) != 0;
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
