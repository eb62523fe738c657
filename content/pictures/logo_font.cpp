#include "content/pictures/logo_font.h"

#include <cmath>
#include <stdexcept>

#include "content/pictures/logo_font_glyphs.h"

namespace kv9::pictures {

namespace {

// Whether the point (u, v) inside a cell (both in [0, 1), v downwards) is inked.
bool cellInk(char cell, double u, double v) {
  switch (cell) {
    case '#': return true;
    case 'F': return u + v <= 1.0;
    case '7': return v <= u;
    case 'L': return v >= u;
    case 'J': return u + v >= 1.0;
    default: return false;
  }
}

}  // namespace

LogoFont::LogoFont(std::string_view source) {
  std::vector<std::string_view> lines;
  size_t pos = 0;
  while (pos < source.size()) {
    size_t end = source.find('\n', pos);
    if (end == std::string_view::npos) end = source.size();
    lines.push_back(source.substr(pos, end - pos));
    pos = end + 1;
  }
  // Strictly a header then ten rows: headers such as "F" would otherwise read as rows.
  size_t i = 0;
  while (i < lines.size()) {
    if (lines[i].empty()) { ++i; continue; }
    if (lines[i].size() != 1) throw std::invalid_argument("bad logo glyph header");
    char c = lines[i][0];
    if (glyphs_.count(c)) throw std::invalid_argument("logo glyph defined twice");
    if (i + kRows >= lines.size()) throw std::invalid_argument("logo glyph cut short");
    std::vector<std::string> rows;
    for (int r = 1; r <= kRows; ++r) {
      std::string_view row = lines[i + static_cast<size_t>(r)];
      if (row.empty() || row.find_first_not_of(".#F7LJ") != std::string_view::npos)
        throw std::invalid_argument("bad logo glyph row");
      if (!rows.empty() && row.size() != rows.front().size()) throw std::invalid_argument("logo glyph rows differ in width");
      rows.emplace_back(row);
    }
    glyphs_[c] = std::move(rows);
    i += kRows + 1;
  }
}

const LogoFont& LogoFont::standard() {
  static const LogoFont font(logoFontGlyphs());
  return font;
}

std::vector<std::string> LogoFont::layout(std::string_view text) const {
  std::vector<std::string> rows(kRows);
  for (size_t i = 0; i < text.size(); ++i) {
    auto it = glyphs_.find(text[i]);
    if (it == glyphs_.end()) throw std::invalid_argument(std::string("the logo font has no glyph '") + text[i] + "'");
    for (int r = 0; r < kRows; ++r) {
      if (i > 0) rows[static_cast<size_t>(r)] += '.';
      rows[static_cast<size_t>(r)] += it->second[static_cast<size_t>(r)];
    }
  }
  return rows;
}

int LogoFont::columns(std::string_view text) const { return static_cast<int>(layout(text).front().size()); }

Mask LogoFont::render(std::string_view text, double cellWidth, double cellHeight, double slant) const {
  const std::vector<std::string> rows = layout(text);
  const int cols = static_cast<int>(rows.front().size());
  const double height = kRows * cellHeight;
  const double lean = std::abs(slant) * height;
  Mask mask(static_cast<int>(std::ceil(cols * cellWidth + lean)), static_cast<int>(std::ceil(height)));
  for (int py = 0; py < mask.height(); ++py) {
    const double y = py + 0.5;
    const double gy = y / cellHeight;
    const int row = static_cast<int>(gy);
    if (row < 0 || row >= kRows) continue;
    // Leaning right moves the top rows right; leaning left the bottom rows.
    const double shift = slant >= 0 ? slant * (height - y) : -slant * y;
    for (int px = 0; px < mask.width(); ++px) {
      const double gx = (px + 0.5 - shift) / cellWidth;
      if (gx < 0) continue;
      const int col = static_cast<int>(gx);
      if (col >= cols) continue;
      if (cellInk(rows[static_cast<size_t>(row)][static_cast<size_t>(col)], gx - col, gy - row)) mask.set(px, py);
    }
  }
  return mask;
}

}  // namespace kv9::pictures
