/*
 * Keeps one decoded font in globals and draws its glyphs pixel by pixel on the mode 13h screen.
 * LoadFont must run before any drawing, since the masks start out empty and both drawing functions
 * read the size and masks it stores. Text is drawn glyph by glyph, and clipping is left to
 * DrawGlyph.
 */
#include "intro/text/bitmap_font.h"

#include <algorithm>
#include <span>
#include <string>

#include "intro/video/pixels.h"
#include "platform/rtl/byte_file.h"

namespace kv9::intro::text {

formats::FonMasks FontMasks{};
uint16_t FontLastColumn = 0, FontLastRow = 0;
uint8_t FontAdvance = 0;

void LoadFont(std::string_view name) {
  std::array<uint8_t, formats::kFonFileSize> bytes{};
  rtl::ByteFile file;
  file.assign(name);
  file.reset();
  file.blockReadExact(bytes);
  file.close();
  FontMasks = formats::decodeFon(bytes);
  FontLastColumn = FontMasks[formats::kFonSizeGlyph][formats::kFonLastColumnRow];
  FontLastRow = FontMasks[formats::kFonSizeGlyph][formats::kFonLastRowRow];
  // The last column counts from 0, so the width is one more and the blank column another: 4 gives
  // an advance of 6.
  FontAdvance = static_cast<uint8_t>(FontLastColumn + 2);
}

void DrawGlyph(uint8_t ch, int16_t x, int16_t y, uint8_t colour, uint16_t lastColumn) {
  if (ch >= kFontGlyphs) return;
  // A glyph has at most 20 rows and 16 columns, whatever glyph 0 says.
  const int lastRow = std::min<int>(FontLastRow, kFontRows - 1);
  const int columns = std::min<int>(lastColumn, kFontColumns - 1);
  for (int r = lastRow; r >= 0; --r) {
    // Computed as int, so a glyph partly above or left of the screen has negative coordinates that
    // are skipped before the unsigned casts could wrap them.
    const int screenY = y + r;
    if (screenY < 0 || screenY > 199) continue;
    const uint16_t mask = FontMasks[ch][static_cast<size_t>(r)];
    for (int c = 0; c <= columns; ++c) {
      const int screenX = x + c;
      if ((mask & formats::fonColumnBit(c)) == 0 || screenX < 0 || screenX > 319) continue;
      video::PutPixel13(static_cast<uint16_t>(screenX), static_cast<uint16_t>(screenY), colour);
    }
  }
}

void DrawFontText(std::string_view text, int16_t x, int16_t y, uint8_t colour) {
  // A short string: at most 255 characters.
  text = text.substr(0, 255);
  for (size_t i = 0; i < text.size(); ++i) {
    const int at = x + FontAdvance * static_cast<int>(i);
    // Stopping here also keeps the position within int16_t for the cast below. Characters left of
    // the screen don't stop the loop, as later ones may still reach it.
    if (at > 319) break;  // this and every later character lies right of the screen
    DrawGlyph(static_cast<uint8_t>(text[i]), static_cast<int16_t>(at), y, colour, FontLastColumn);
  }
}

}  // namespace kv9::intro::text
