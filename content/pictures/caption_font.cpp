/*
 * Turns UTF-8 text into masks of lit pixels and paints them on a canvas. The constructor files
 * each glyph of a CP437 sheet under its Unicode character. Measuring and drawing both decode the
 * text and look up each character through glyph(), so malformed UTF-8 or a missing character
 * throws before a mask is painted. The free functions share the one font that standard() holds.
 */
#include "content/pictures/caption_font.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/fonts/gen/font.h"
#include "content/pictures/glyph_sheets.h"
#include "content/pictures/paint.h"
#include "platform/cp437/cp437.h"

namespace kv9::pictures {

namespace {

std::vector<char32_t> decode(std::string_view utf8) {
  std::vector<char32_t> out;
  size_t pos = 0;
  while (pos < utf8.size()) {
    // Nothing else in the loop moves pos, so it ends only because decodeUtf8 advances it past the
    // character it read.
    auto c = cp437::decodeUtf8(utf8, pos);
    if (!c) throw std::invalid_argument("malformed UTF-8 in caption text");
    out.push_back(*c);
  }
  return out;
}

}  // namespace

CaptionFont::CaptionFont(std::string_view sheet, const std::string& file) {
  space_.width = kSpaceWidth;
  const fonts::gen::Sheet parsed = fonts::gen::parseSheet(sheet, file, {kHeight, true});
  const fonts::gen::Font font = fonts::gen::buildPartialFont("caption font", {kHeight}, {parsed});
  for (size_t code = 0; code < font.glyphs.size(); ++code) {
    const fonts::gen::Glyph& rows = font.glyphs[code];
    // A code without rows gets no map entry, which is how has() and glyph() know that it is
    // missing.
    if (rows.empty()) continue;
    Glyph& g = glyphs_[cp437::toUnicode(static_cast<uint8_t>(code))];
    g.width = font.widths[code];
    std::copy(rows.begin(), rows.end(), g.rows.begin());
  }
}

const CaptionFont& CaptionFont::standard() {
  static const CaptionFont font(glyphSheetText("caption.txt"), glyphSheetPath("caption.txt"));
  return font;
}

const Glyph& CaptionFont::glyph(char32_t c) const {
  // Answered before the map, so a blank is 4 pixels wide whatever the sheet holds.
  if (c == U' ') return space_;
  auto it = glyphs_.find(c);
  if (it == glyphs_.end()) throw std::invalid_argument("the caption font has no glyph U+" + std::to_string(uint32_t(c)));
  return it->second;
}

int CaptionFont::textWidth(std::string_view utf8) const {
  int width = 0;
  // Each glyph brings a one-pixel gap and the last gap is taken off again: two spaces give 5 + 5 -
  // 1 = 9. Empty text stays at 0 instead of -1.
  for (char32_t c : decode(utf8)) width += glyph(c).width + 1;
  return width > 0 ? width - 1 : 0;
}

Mask CaptionFont::render(std::string_view utf8) const {
  Mask mask(textWidth(utf8), kHeight);
  int x = 0;
  for (char32_t c : decode(utf8)) {
    const Glyph& g = glyph(c);
    for (int y = 0; y < kHeight; ++y)
      for (int gx = 0; gx < g.width; ++gx)
        if (g.ink(gx, y)) mask.set(x + gx, y);
    x += g.width + 1;
  }
  return mask;
}

Mask largeText(std::string_view utf8, int doublings) {
  Mask mask = CaptionFont::standard().render(utf8);
  for (int i = 0; i < doublings; ++i) mask = mask.scale2x();
  return mask;
}

void drawText(Canvas& canvas, int x, int y, std::string_view utf8, int colour, int shadow) {
  Mask mask = CaptionFont::standard().render(utf8);
  if (shadow >= 0) paintMask(canvas, mask, x + 1, y + 1, shadow);
  paintMask(canvas, mask, x, y, colour);
}

void drawTextCentred(Canvas& canvas, int cx, int y, std::string_view utf8, int colour, int shadow) {
  drawText(canvas, cx - CaptionFont::standard().textWidth(utf8) / 2, y, utf8, colour, shadow);
}

}  // namespace kv9::pictures
