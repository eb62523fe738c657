#pragma once
// The caption font: a proportional bitmap font on an 8×16 cell, covering
// A-Z a-z 0-9 ÄÖÜäöüß and punctuation. Its glyphs are the sheet
// glyphs/caption.txt.

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "content/pictures/canvas.h"
#include "content/pictures/mask.h"

namespace kv9::pictures {

struct Glyph {
  int width = 0;                  // 1-8 pixels
  std::array<uint8_t, 16> rows{};  // bit 7 is the leftmost pixel
  bool ink(int x, int y) const {
    return x >= 0 && x < width && y >= 0 && y < 16 && (rows[static_cast<size_t>(y)] & (0x80 >> x)) != 0;
  }
};

class CaptionFont {
 public:
  static constexpr int kHeight = 16;
  static constexpr int kSpaceWidth = 4;

  // The font of a proportional glyph sheet with 16-row glyphs (the format of
  // content/fonts/gen/sheet.h); throws fonts::gen::SheetError for a fault.
  CaptionFont(std::string_view sheet, const std::string& file);
  // The font of glyphs/caption.txt.
  static const CaptionFont& standard();

  bool has(char32_t c) const { return c == U' ' || glyphs_.count(c) != 0; }
  // Throws std::invalid_argument for a character the font lacks.
  const Glyph& glyph(char32_t c) const;
  // Width in pixels of UTF-8 text, one pixel between glyphs.
  int textWidth(std::string_view utf8) const;
  // The text as a mask of textWidth × 16 pixels.
  Mask render(std::string_view utf8) const;

 private:
  std::map<char32_t, Glyph> glyphs_;
  Glyph space_;
};

// The text enlarged by doubling `doublings` times with rounded diagonals:
// 32 pixels high after one doubling, 64 after two.
Mask largeText(std::string_view utf8, int doublings);

// Draws text with its cell's top-left corner at (x, y); a shadow colour (if
// 0-255) is drawn first, one pixel to the lower right.
void drawText(Canvas& canvas, int x, int y, std::string_view utf8, int colour, int shadow = -1);
// Draws text centred on column cx.
void drawTextCentred(Canvas& canvas, int cx, int y, std::string_view utf8, int colour, int shadow = -1);

}  // namespace kv9::pictures
