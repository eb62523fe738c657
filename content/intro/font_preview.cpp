/*
 * Draws a picture of a font for checking by eye: the characters 20h to 7Eh in rows of 32, then the
 * caller's sample lines. fontPreview sizes the canvas from the longest line and the line count,
 * and drawText sets the ink pixel by pixel.
 */
#include "content/intro/font_preview.h"

#include <algorithm>

namespace kv9::content::intro {
namespace {

constexpr int kBackground = 0, kInk = 1, kMargin = 4;

void drawText(pictures::Canvas& canvas, const BitmapFont& font, const std::string& text, int x, int y) {
  for (char ch : text) {
    const int glyph = static_cast<unsigned char>(ch);
    for (int r = 0; r <= font.lastRow; ++r)
      for (int c = 0; c <= font.lastColumn; ++c)
        if (font.ink(glyph, c, r)) canvas.set(x + c, y + r, kInk);
    // The glyph's lastColumn + 1 columns and one blank one. It must equal the advance in
    // fontPreview, which sizes the canvas by it.
    x += font.lastColumn + 2;
  }
}

}  // namespace

pictures::Canvas fontPreview(const BitmapFont& font, const std::vector<std::string>& lines) {
  std::vector<std::string> all;
  for (int first = 0x20; first < 0x7F; first += 32) {
    std::string row;
    // The last row stops at 7Eh, so it has 31 characters.
    for (int c = first; c < std::min(first + 32, 0x7F); ++c) row += static_cast<char>(c);
    all.push_back(row);
  }
  all.push_back("");
  all.insert(all.end(), lines.begin(), lines.end());
  const int advance = font.lastColumn + 2, lineHeight = font.lastRow + 4;
  size_t longest = 0;
  for (const std::string& line : all) longest = std::max(longest, line.size());
  pictures::Canvas canvas(2 * kMargin + advance * static_cast<int>(longest),
                          2 * kMargin + lineHeight * static_cast<int>(all.size()), 16);
  canvas.palette().set(kBackground, {0, 0, 120});
  canvas.palette().set(kInk, {252, 252, 252});
  for (size_t i = 0; i < all.size(); ++i) drawText(canvas, font, all[i], kMargin, kMargin + lineHeight * static_cast<int>(i));
  return canvas;
}

}  // namespace kv9::content::intro
