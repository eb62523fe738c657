#pragma once
// The intro's bitmap font file (.fon, the BitmapFont format), 5120 bytes,
// little-endian: 128 glyphs of 20 rows, glyph g's row r the 16-bit mask at
// 40·g + 2·r, column c in bit 15 − c. Glyph 0 is not drawn: its row 0 holds
// the font's last column index, its row 1 the last row index.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace kv9::formats {

inline constexpr size_t kFonGlyphs = 128;
inline constexpr size_t kFonRows = 20;
inline constexpr size_t kFonColumns = 16;  // the bits of a row mask
inline constexpr size_t kFonGlyphBytes = kFonRows * 2;
inline constexpr size_t kFonFileSize = kFonGlyphs * kFonGlyphBytes;  // 5120

// The glyph and the rows that hold the font's size.
inline constexpr size_t kFonSizeGlyph = 0;
inline constexpr size_t kFonLastColumnRow = 0, kFonLastRowRow = 1;

using FonMasks = std::array<std::array<uint16_t, kFonRows>, kFonGlyphs>;

// Where glyph g's row r lies in the file.
constexpr size_t fonMaskAt(size_t glyph, size_t row) { return kFonGlyphBytes * glyph + 2 * row; }
// Column c's bit in a row mask (c = 0-15).
constexpr uint16_t fonColumnBit(int column) { return static_cast<uint16_t>(0x8000u >> column); }

FonMasks decodeFon(std::span<const uint8_t, kFonFileSize> bytes);
void encodeFon(const FonMasks& masks, std::span<uint8_t, kFonFileSize> bytes);

}  // namespace kv9::formats
