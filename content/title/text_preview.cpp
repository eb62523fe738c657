/*
 * Draws a text screen pixel by pixel, building each cell's bitmap from its character code.
 * renderScreen() asks cellGlyph() for 16 row bytes per cell and colours them by the cell's
 * attribute. cellGlyph() tries the block and shade patterns first, then the box table, the caption
 * font, two dot characters and at last the hollow box. Box characters are computed by boxGlyph()
 * from the weight of their four arms, so that lines meet across cell borders.
 */
#include "content/title/text_preview.h"

#include <vector>

#include "content/pictures/caption_font.h"
#include "platform/cp437/cp437.h"

namespace kv9::title {

namespace {

// Box-drawing arms: 0 none, 1 single line, 2 double line.
struct Arms {
  // Compared with the Unicode value of the character, not with its code page 437 byte.
  char32_t code;
  int up, down, left, right;
};

constexpr std::array<Arms, 40> kBoxes = {{
    {U'─', 0, 0, 1, 1}, {U'│', 1, 1, 0, 0}, {U'┌', 0, 1, 0, 1}, {U'┐', 0, 1, 1, 0}, {U'└', 1, 0, 0, 1},
    {U'┘', 1, 0, 1, 0}, {U'├', 1, 1, 0, 1}, {U'┤', 1, 1, 1, 0}, {U'┬', 0, 1, 1, 1}, {U'┴', 1, 0, 1, 1},
    {U'┼', 1, 1, 1, 1}, {U'═', 0, 0, 2, 2}, {U'║', 2, 2, 0, 0}, {U'╒', 0, 1, 0, 2}, {U'╓', 0, 2, 0, 1},
    {U'╔', 0, 2, 0, 2}, {U'╕', 0, 1, 2, 0}, {U'╖', 0, 2, 1, 0}, {U'╗', 0, 2, 2, 0}, {U'╘', 1, 0, 0, 2},
    {U'╙', 2, 0, 0, 1}, {U'╚', 2, 0, 0, 2}, {U'╛', 1, 0, 2, 0}, {U'╜', 2, 0, 1, 0}, {U'╝', 2, 0, 2, 0},
    {U'╞', 1, 1, 0, 2}, {U'╟', 2, 2, 0, 1}, {U'╠', 2, 2, 0, 2}, {U'╡', 1, 1, 2, 0}, {U'╢', 2, 2, 1, 0},
    {U'╣', 2, 2, 2, 0}, {U'╤', 0, 1, 2, 2}, {U'╥', 0, 2, 1, 1}, {U'╦', 0, 2, 2, 2}, {U'╧', 1, 0, 2, 2},
    {U'╨', 2, 0, 1, 1}, {U'╩', 2, 0, 2, 2}, {U'╪', 1, 1, 2, 2}, {U'╫', 2, 2, 1, 1}, {U'╬', 2, 2, 2, 2},
}};

// For ╔ the outer lines meet at column 2, row 6 and the inner ones at column 5, row 9: column 2
// runs down from row 6, column 5 from row 9, row 6 runs right from column 2 and row 9 from column
// 5.
std::array<uint8_t, 16> boxGlyph(const Arms& a) {
  // Single lines run through column 3 and row 7, double lines through
  // columns 2 and 5 and rows 6 and 9. At corners and junctions each line
  // stops at the line on its own side, so double corners nest.
  std::array<uint8_t, 16> g{};
  auto pixel = [&](int x, int y) { g[static_cast<size_t>(y)] |= static_cast<uint8_t>(0x80 >> x); };
  // One double arm is enough to double the whole axis; the table has no character that mixes
  // weights along one axis.
  const bool doubleV = a.up == 2 || a.down == 2, doubleH = a.left == 2 || a.right == 2;
  const std::vector<int> cols = doubleV ? std::vector<int>{2, 5} : std::vector<int>{3};
  const std::vector<int> rows = doubleH ? std::vector<int>{6, 9} : std::vector<int>{7};
  // Zero when both or neither of the horizontal arms exist. Then no column counts as the near one,
  // so ╬ keeps all its lines unbroken.
  const int sideH = a.right && !a.left ? 1 : a.left && !a.right ? -1 : 0;  // where the horizontal arm points
  const int sideV = a.down && !a.up ? 1 : a.up && !a.down ? -1 : 0;
  const int top = rows.front(), bottom = rows.back(), leftCol = cols.front(), rightCol = cols.back();
  for (int c : cols) {
    // -1 for the left line of a pair, 1 for the right one and 0 for a single line, which is never
    // shortened or broken.
    const int side = c == leftCol && c != rightCol ? -1 : c == rightCol && c != leftCol ? 1 : 0;
    const bool towards = side != 0 && side == sideH;
    // Without an upward arm the line starts at the horizontal arm: at its lower row if this column
    // lies on the arm's side, otherwise at its upper row.
    int y1 = a.up ? 0 : (towards ? bottom : top);
    int y2 = a.down ? 15 : (towards ? top : bottom);
    if (!a.up && !a.down) continue;
    if (!a.left && !a.right) y1 = a.up ? 0 : 7, y2 = a.down ? 15 : 7;
    for (int y = y1; y <= y2; ++y) {
      // A through line breaks where a double arm leaves on its side.
      if (a.up && a.down && towards && doubleH && y > top && y < bottom) continue;
      pixel(c, y);
    }
  }
  // The same rules with the axes exchanged: each row ends at a column chosen by the side on which
  // the vertical arm leaves.
  for (int r : rows) {
    const int side = r == top && r != bottom ? -1 : r == bottom && r != top ? 1 : 0;
    const bool towards = side != 0 && side == sideV;
    if (!a.left && !a.right) continue;
    int x1 = a.left ? 0 : (towards ? rightCol : leftCol);
    int x2 = a.right ? 7 : (towards ? leftCol : rightCol);
    if (!a.up && !a.down) x1 = a.left ? 0 : 3, x2 = a.right ? 7 : 3;
    for (int x = x1; x <= x2; ++x) {
      // In ╦ this leaves out columns 3 and 4 of row 9, above the channel leading down.
      if (a.left && a.right && towards && doubleV && x > leftCol && x < rightCol) continue;
      pixel(x, r);
    }
  }
  return g;
}

// Alternating two row patterns staggers the dots of the shades; equal arguments give plain
// vertical stripes or a full cell.
std::array<uint8_t, 16> fill(uint8_t even, uint8_t odd) {
  std::array<uint8_t, 16> g{};
  for (size_t y = 0; y < 16; ++y) g[y] = y % 2 ? odd : even;
  return g;
}

}  // namespace

std::array<uint8_t, 16> cellGlyph(uint8_t character) {
  switch (character) {
    case 0xDB: return fill(0xFF, 0xFF);
    // Each row sets 2 of its 8 pixels, against 4 and 6 in the two shades below.
    case 0xB0: return fill(0x22, 0x88);
    case 0xB1: return fill(0xAA, 0x55);
    case 0xB2: return fill(0xDD, 0x77);
    case 0xDD: return fill(0xF0, 0xF0);
    case 0xDE: return fill(0x0F, 0x0F);
    case 0xDF: {
      std::array<uint8_t, 16> g{};
      for (size_t y = 0; y < 8; ++y) g[y] = 0xFF;
      return g;
    }
    case 0xDC: {
      std::array<uint8_t, 16> g{};
      for (size_t y = 8; y < 16; ++y) g[y] = 0xFF;
      return g;
    }
    default: break;
  }
  const char32_t u = cp437::toUnicode(character);
  for (const Arms& a : kBoxes)
    if (a.code == u) return boxGlyph(a);
  const pictures::CaptionFont& font = pictures::CaptionFont::standard();
  std::array<uint8_t, 16> g{};
  if (font.has(u)) {
    // The caption font is proportional: centre each glyph in its cell.
    const pictures::Glyph& glyph = font.glyph(u);
    // A glyph 5 pixels wide moves by (8 - 5) / 2 = 1, so an odd spare pixel ends up on the right.
    const int shift = (8 - glyph.width) / 2;
    for (size_t y = 0; y < 16; ++y) g[y] = static_cast<uint8_t>(glyph.rows[y] >> shift);
    return g;
  }
  if (u == U'·') {
    g[8] = 0x18;
    return g;
  }
  if (u == U'∙') {
    g[7] = g[8] = 0x18;
    return g;
  }
  // Anything else shows as a small hollow box, plainly a stand-in.
  g[4] = g[11] = 0x7E;
  for (size_t y = 5; y < 11; ++y) g[y] = 0x42;
  return g;
}

pictures::Canvas renderScreen(const TextScreen& screen) {
  pictures::Canvas canvas(TextScreen::kColumns * 8, TextScreen::kRows * 16, 16);
  static constexpr std::array<pictures::Rgb, 16> colours = {{
      {0, 0, 0}, {0, 0, 168}, {0, 168, 0}, {0, 168, 168}, {168, 0, 0}, {168, 0, 168}, {168, 84, 0}, {168, 168, 168},
      {84, 84, 84}, {84, 84, 252}, {84, 252, 84}, {84, 252, 252}, {252, 84, 84}, {252, 84, 252}, {252, 252, 84},
      {252, 252, 252},
  }};
  for (int i = 0; i < 16; ++i) canvas.palette().set(i, colours[static_cast<size_t>(i)]);
  for (int row = 0; row < TextScreen::kRows; ++row)
    for (int col = 0; col < TextScreen::kColumns; ++col) {
      const Cell cell = screen.at(row, col);
      const std::array<uint8_t, 16> g = cellGlyph(cell.character);
      for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 8; ++x) {
          bool ink = g[static_cast<size_t>(y)] & (0x80 >> x);
          // Attribute 0x1E gives ink 14 on paper 1. Bit 7 means blinking, which a still picture
          // can't show, so the mask drops it and 0x9E looks the same.
          canvas.set(col * 8 + x, row * 16 + y, ink ? cell.attribute & 0x0F : (cell.attribute >> 4) & 0x07);
        }
    }
  return canvas;
}

}  // namespace kv9::title
