#pragma once
// The .fon bitmap fonts of mode 13h (5x6.fon, 8x10.fon; the file's layout
// is platform/formats/fon_format.h): 128 glyphs of 20 rows, each row a 16-bit
// mask with bit 15 the leftmost column; glyph 0 holds the font's size. One
// font is current at a time.

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/formats/fon_format.h"

namespace kv9::intro::text {

inline constexpr int kFontGlyphs = formats::kFonGlyphs;
inline constexpr int kFontRows = formats::kFonRows;
inline constexpr int kFontColumns = formats::kFonColumns;

// The current font: the row masks, its size from glyph 0 and the advance
// (one blank column between characters).
extern formats::FonMasks FontMasks;
extern uint16_t FontLastColumn, FontLastRow;
extern uint8_t FontAdvance;  // FontLastColumn + 2

// Reads the font file; a missing or short file is the run-time I/O error stop.
void LoadFont(std::string_view name);
// Rows FontLastRow to 0, columns 0 to lastColumn of glyph ch at (x, y): a
// pixel for every set mask bit that falls on the screen (0-319 × 0-199).
// Codes 128-255 have no glyph and draw nothing.
void DrawGlyph(uint8_t ch, int16_t x, int16_t y, uint8_t colour, uint16_t lastColumn);
// Character i (from 0) at x + FontAdvance·i.
void DrawFontText(std::string_view text, int16_t x, int16_t y, uint8_t colour);

}  // namespace kv9::intro::text
