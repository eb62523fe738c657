/*
 * Turns text into a mask of block letters made of full and half cells. The constructor sorts the
 * parsed sheet into one pattern per character, and layout joins the patterns of a text into kRows
 * strings of cells. Both columns and render start from layout, so measuring and drawing agree on
 * the width and both throw for a character without a glyph. render works backwards: for the centre
 * of each pixel it finds the cell below it and asks cellInk whether that point is inked.
 */
#include "content/pictures/logo_font.h"

#include <cmath>
#include <stdexcept>

#include "content/fonts/gen/sheet.h"
#include "content/pictures/glyph_sheets.h"

namespace kv9::pictures {

namespace {

// Whether the point (u, v) inside a cell (both in [0, 1), v downwards) is inked.
bool cellInk(char cell, double u, double v) {
  switch (cell) {
    case '#': return true;
    // F, 7, L and J ink the top left, top right, bottom left and bottom right half. The diagonal
    // counts as inked in both opposite halves, so two of them leave no gap.
    case 'F': return u + v <= 1.0;
    case '7': return v <= u;
    case 'L': return v >= u;
    case 'J': return u + v >= 1.0;
    default: return false;
  }
}

}  // namespace

LogoFont::LogoFont(std::string_view sheet, const std::string& file) {
  const fonts::gen::Sheet parsed = fonts::gen::parseSheet(sheet, file, {kRows, true, ".#F7LJ"});
  for (const fonts::gen::GlyphEntry& e : parsed.glyphs) {
    if (e.kind != fonts::gen::RuleKind::Bitmap) fonts::gen::fail(e.pos, "the logo font draws every glyph");
    // Glyphs are keyed by one char and layout looks text up byte by byte, so a character of
    // several UTF-8 bytes could not be found.
    if (e.code >= 0x80) fonts::gen::fail(e.pos, "the logo font has ASCII characters only");
    if (!glyphs_.emplace(static_cast<char>(e.code), e.pattern).second)
      fonts::gen::fail(e.pos, "glyph " + std::string(1, static_cast<char>(e.code)) + " is given twice");
  }
}

const LogoFont& LogoFont::standard() {
  // Built on the first call; if the sheet is faulty the exception passes through and the next call
  // tries again.
  static const LogoFont font(glyphSheetText("logo.txt"), glyphSheetPath("logo.txt"));
  return font;
}

std::vector<std::string> LogoFont::layout(std::string_view text) const {
  std::vector<std::string> rows(kRows);
  for (size_t i = 0; i < text.size(); ++i) {
    auto it = glyphs_.find(text[i]);
    if (it == glyphs_.end()) throw std::invalid_argument(std::string("the logo font has no glyph '") + text[i] + "'");
    for (int r = 0; r < kRows; ++r) {
      // Two letters of 5 and 6 cells give 5 + 1 + 6 = 12 columns. An empty text leaves kRows empty
      // strings, which is a width of 0.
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
    // The mask height is rounded up, so the last centre can fall below the glyph: with cells 6.33
    // high the mask has 64 rows, and 63.5 / 6.33 gives row 10.
    if (row < 0 || row >= kRows) continue;
    // Leaning right moves the top rows right; leaning left the bottom rows.
    const double shift = slant >= 0 ? slant * (height - y) : -slant * y;
    for (int px = 0; px < mask.width(); ++px) {
      const double gx = (px + 0.5 - shift) / cellWidth;
      // Tested before the cast, which truncates towards zero and would put -0.4 into column 0.
      if (gx < 0) continue;
      const int col = static_cast<int>(gx);
      if (col >= cols) continue;
      if (cellInk(rows[static_cast<size_t>(row)][static_cast<size_t>(col)], gx - col, gy - row)) mask.set(px, py);
    }
  }
  return mask;
}

}  // namespace kv9::pictures
