// Text in the 8×8 bitmap font (code page 437), plain or scaled, across or
// upwards.
#include <algorithm>

#include "platform/rom_fonts/rom_fonts.h"
#include "platform/graph/graph_planes.h"
#include "platform/graph/graph_state.h"

namespace kv9::graph {

using detail::state;

void setTextStyle(int font, int direction, int size) {
  detail::GraphState& s = state();
  if (font < 0 || font > 10) {
    s.error = kInvalidFontNum;
    return;
  }
  if (direction != kHorizDir && direction != kVertDir) {
    s.error = kError;
    return;
  }
  // Every other font would be a font file, and there are none.
  if (font != kDefaultFont) s.error = kFontNotFound;
  s.text = {kDefaultFont, direction, size < 1 ? 1 : size > 10 ? 10 : size};
}

TextSettings getTextSettings() { return state().text; }

namespace {

// Characters that count; the cap keeps the sums of pixels small.
int countOf(std::string_view text) { return static_cast<int>(std::min<size_t>(text.size(), size_t{1} << 18)); }

}  // namespace

int textWidth(std::string_view text) {
  const TextSettings& t = state().text;
  return t.direction == kHorizDir ? countOf(text) * 8 * t.size : 8 * t.size;
}

int textHeight(std::string_view text) {
  const TextSettings& t = state().text;
  return t.direction == kHorizDir ? 8 * t.size : countOf(text) * 8 * t.size;
}

void outTextXY(int x, int y, std::string_view text) {
  if (!detail::ready()) return;
  const detail::GraphState& s = state();
  const auto font = rom_fonts::bios8x8();
  const int size = s.text.size;
  const int cell = 8 * size;
  const bool across = s.text.direction == kHorizDir;
  // Far off the screen nothing shows; the bound keeps the sums small.
  const long long limit = 1 << 20;
  if (x < -limit || x > limit || y < -limit || y > limit) return;
  const int count = countOf(text);

  detail::PlaneWriter w(detail::PlaneWriter::Function::Copy);
  w.setColour(s.colour);
  for (int i = 0; i < count; ++i) {
    const auto ch = static_cast<uint8_t>(text[static_cast<size_t>(i)]);
    // The character's cell: along the row, or up the column.
    const int cellX = across ? x + i * cell : x;
    const int cellY = across ? y : y + (count - 1 - i) * cell;
    if (cellX >= s.width || cellY >= s.height || cellX + cell <= 0 || cellY + cell <= 0) continue;
    const auto glyph = font.subspan(ch * 8u, 8);
    if (size == 1 && across && cellX >= 0 && cellY >= 0 && cellX + 8 <= s.width && cellY + 8 <= s.height) {
      // The common case, a whole character on the screen: each glyph row is
      // the mask of one byte, or of two next to each other.
      const int shift = cellX & 7;
      for (int row = 0; row < 8; ++row) {
        const uint8_t bits = glyph[static_cast<size_t>(row)];
        if (bits == 0) continue;
        const uint32_t offset = detail::byteOffset(s, cellX, cellY + row);
        w.write(offset, static_cast<uint8_t>(bits >> shift));
        if (shift != 0) w.write(offset + 1, static_cast<uint8_t>(bits << (8 - shift)));
      }
      continue;
    }
    for (int row = 0; row < 8; ++row) {
      const uint8_t bits = glyph[static_cast<size_t>(row)];
      for (int col = 0; col < 8; ++col) {
        if (!(bits & (0x80 >> col))) continue;
        // Upright text turns a quarter to the left: the glyph's top row
        // becomes the cell's left column.
        const int px = across ? col : row;
        const int py = across ? row : 7 - col;
        for (int dy = 0; dy < size; ++dy)
          for (int dx = 0; dx < size; ++dx) w.plot(cellX + px * size + dx, cellY + py * size + dy);
      }
    }
  }
  w.finish();
}

}  // namespace kv9::graph
