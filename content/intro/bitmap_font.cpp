/*
 * Turns glyph sheets into a table of 16-bit row masks and converts that table to and from the
 * bytes of a font file. buildBitmapFont checks each sheet entry before storing its rows, then
 * writes the last column and last row into the size glyph's masks. encodeFon can therefore pass on
 * the masks alone, and decodeFon takes both limits back out of them.
 */
#include "content/intro/bitmap_font.h"

#include <stdexcept>
#include <string>

#include "content/fonts/gen/font.h"

namespace kv9::content::intro {

BitmapFont buildBitmapFont(const std::vector<fonts::gen::Sheet>& sheets, int lastColumn, int lastRow) {
  if (lastColumn < 0 || lastColumn > 7 || lastRow < 0 || lastRow >= BitmapFont::kRows) {
    throw std::invalid_argument("a sheet glyph has 8 columns and at most 20 rows");
  }
  BitmapFont font;
  font.lastColumn = lastColumn;
  font.lastRow = lastRow;
  std::array<bool, BitmapFont::kGlyphs> given{};
  for (const fonts::gen::Sheet& sheet : sheets) {
    for (const fonts::gen::GlyphEntry& entry : sheet.glyphs) {
      if (entry.code == 0 || entry.code >= BitmapFont::kGlyphs) {
        fonts::gen::fail(entry.pos, fonts::gen::glyphLabel(entry.code) + " is outside the font's glyphs 01h-7Fh");
      }
      if (given[entry.code]) fonts::gen::fail(entry.pos, fonts::gen::glyphLabel(entry.code) + " is given twice");
      // Marked before the blank test, so a code listed once as blank and once as drawn also counts
      // as given twice.
      given[entry.code] = true;
      if (entry.kind == fonts::gen::RuleKind::Blank) continue;
      if (entry.kind != fonts::gen::RuleKind::Bitmap) {
        fonts::gen::fail(entry.pos, "a BitmapFont glyph is drawn or blank");
      }
      // The bits of a row right of lastColumn. For lastColumn 4 this is FFh >> 5 = 07h, bits 2 to
      // 0, which are columns 5 to 7; for lastColumn 7 it is 0 and no ink is refused.
      const uint8_t outside = static_cast<uint8_t>(0xFFu >> (lastColumn + 1));
      for (size_t r = 0; r < entry.rows.size(); ++r) {
        if (entry.rows[r] & outside) {
          fonts::gen::fail(entry.pos, fonts::gen::glyphLabel(entry.code) + " has ink right of column " +
                                          std::to_string(lastColumn) + " in row " + std::to_string(r));
        }
        // A sheet row has column c in bit 7 − c: the mask's high byte.
        font.masks[entry.code][r] = static_cast<uint16_t>(entry.rows[r] << 8);
      }
    }
  }
  font.masks[formats::kFonSizeGlyph][formats::kFonLastColumnRow] = static_cast<uint16_t>(lastColumn);
  font.masks[formats::kFonSizeGlyph][formats::kFonLastRowRow] = static_cast<uint16_t>(lastRow);
  return font;
}

std::vector<uint8_t> encodeFon(const BitmapFont& font) {
  std::vector<uint8_t> out(formats::kFonFileSize);
  formats::encodeFon(font.masks, std::span(out).first<formats::kFonFileSize>());
  return out;
}

BitmapFont decodeFon(std::span<const uint8_t> bytes) {
  if (bytes.size() != formats::kFonFileSize) {
    throw std::invalid_argument("a BitmapFont file has " + std::to_string(formats::kFonFileSize) + " bytes, this one " +
                                std::to_string(bytes.size()));
  }
  BitmapFont font;
  // first<> requires at least that many bytes, which the size check above guarantees.
  font.masks = formats::decodeFon(bytes.first<formats::kFonFileSize>());
  font.lastColumn = font.masks[formats::kFonSizeGlyph][formats::kFonLastColumnRow];
  font.lastRow = font.masks[formats::kFonSizeGlyph][formats::kFonLastRowRow];
  return font;
}

}  // namespace kv9::content::intro
