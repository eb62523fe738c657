#include "content/pictures/caption_font.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "content/pictures/caption_font_glyphs.h"
#include "content/pictures/paint.h"
#include "platform/cp437/cp437.h"

namespace kv9::pictures {

namespace {

std::vector<char32_t> decode(std::string_view utf8) {
  std::vector<char32_t> out;
  size_t pos = 0;
  while (pos < utf8.size()) {
    auto c = cp437::decodeUtf8(utf8, pos);
    if (!c) throw std::invalid_argument("malformed UTF-8 in caption text");
    out.push_back(*c);
  }
  return out;
}

bool isPatternRow(std::string_view line) {
  return !line.empty() && line.find_first_not_of(".#") == std::string_view::npos;
}

}  // namespace

CaptionFont::CaptionFont(std::string_view source) {
  space_.width = kSpaceWidth;
  char32_t current = 0;
  Glyph* glyph = nullptr;
  int row = 0;
  size_t pos = 0;
  while (pos <= source.size()) {
    size_t end = source.find('\n', pos);
    if (end == std::string_view::npos) end = source.size();
    std::string_view line = source.substr(pos, end - pos);
    pos = end + 1;
    if (line.empty()) continue;
    if (isPatternRow(line)) {
      if (!glyph) throw std::invalid_argument("glyph rows before any glyph header");
      if (row >= kHeight) throw std::invalid_argument("glyph taller than the cell");
      if (line.size() > 8) throw std::invalid_argument("glyph wider than the cell");
      if (glyph->width == 0) glyph->width = static_cast<int>(line.size());
      if (static_cast<int>(line.size()) != glyph->width) throw std::invalid_argument("glyph rows of different widths");
      for (size_t x = 0; x < line.size(); ++x)
        if (line[x] == '#') glyph->rows[static_cast<size_t>(row)] |= static_cast<uint8_t>(0x80 >> x);
      ++row;
      continue;
    }
    // A header: one character, a space, the first row.
    size_t at = 0;
    auto c = cp437::decodeUtf8(line, at);
    if (!c || at >= line.size() || line[at] != ' ') throw std::invalid_argument("bad glyph header");
    std::string rowText(line.substr(at + 1));
    if (rowText.empty() || rowText.find_first_not_of("0123456789") != std::string::npos)
      throw std::invalid_argument("bad glyph header");
    current = *c;
    if (glyphs_.count(current)) throw std::invalid_argument("glyph defined twice");
    glyph = &glyphs_[current];
    row = std::stoi(rowText);
  }
  for (const auto& [c, g] : glyphs_)
    if (g.width == 0) throw std::invalid_argument("glyph without rows");
}

const CaptionFont& CaptionFont::standard() {
  static const CaptionFont font(captionFontGlyphs());
  return font;
}

const Glyph& CaptionFont::glyph(char32_t c) const {
  if (c == U' ') return space_;
  auto it = glyphs_.find(c);
  if (it == glyphs_.end()) throw std::invalid_argument("the caption font has no glyph U+" + std::to_string(uint32_t(c)));
  return it->second;
}

int CaptionFont::textWidth(std::string_view utf8) const {
  int width = 0;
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
