// Pixels and graphics text of the video BIOS, written straight into the
// planes (the BIOS leaves the graphics controller's registers alone).
#include <algorithm>

#include "platform/bios/video_bios.h"

namespace kv9::pc {
namespace {

// The byte and the bit mask of one pixel, the same in all four planes.
struct PlanarSpot {
  uint32_t offset;
  uint8_t bit;
};

// For a 640-pixel mode, x = 100, y = 349 on page 0 gives byte 349 × 80 + 12 = 27932 and mask 80h
// >> 4 = 08h. The offset wraps inside the plane, which needs kPlaneSize to be a power of two.
PlanarSpot planarSpot(const ModeInfo& m, uint32_t pageStart, int x, int y) {
  const uint32_t offset = pageStart + static_cast<uint32_t>(y) * (m.width / 8u) + static_cast<uint32_t>(x) / 8;
  return {offset & (VgaState::kPlaneSize - 1), static_cast<uint8_t>(0x80 >> (x & 7))};
}

// Mode 13h: pixel y × 320 + x lies in plane (address & 3) at address & ~3.
uint8_t& chainedPixel(VgaState& s, const ModeInfo& m, int x, int y) {
  const uint32_t offset = (static_cast<uint32_t>(y) * m.width + static_cast<uint32_t>(x)) & 0xFFFF;
  return s.planes[offset & 3][offset & ~3u];
}

}  // namespace

// Stores one pixel, or drops it when the page or the point is outside the mode. Mode 13h takes the
// whole byte as the colour. Planar modes use the low four bits, one per plane, and read bit 7 as a
// request for exclusive-or.
void VideoBios::putPixel(uint8_t page, int x, int y, uint8_t colour) {
  const ModeInfo m = currentMode();
  if (!vga_ || page >= m.pages || x < 0 || y < 0 || x >= m.width || y >= m.height) return;
  VgaState& s = vga_->state();
  if (m.layout == ScreenLayout::Chained) {
    chainedPixel(s, m, x, y) = colour;
    return;
  }
  const PlanarSpot spot = planarSpot(m, pageStart(m, page), x, y);
  const bool exclusive = (colour & 0x80) != 0;
  for (int p = 0; p < 4; ++p) {
    uint8_t& b = s.planes[p][spot.offset];
    const bool on = (colour >> p) & 1;
    // A plain write must also clear the bit in planes where the colour has a 0, or the old colour
    // would show through. Exclusive-or leaves those planes alone.
    if (exclusive) b = static_cast<uint8_t>(on ? b ^ spot.bit : b);
    else b = static_cast<uint8_t>(on ? (b | spot.bit) : (b & ~spot.bit));
  }
}

// Gathers the colour from one bit in each plane, plane 0 lowest: bits set in planes 1 and 3 give
// 0Ah. Outside the screen the answer is 0, the same as for a pixel of colour 0.
uint8_t VideoBios::getPixel(uint8_t page, int x, int y) {
  const ModeInfo m = currentMode();
  if (!vga_ || page >= m.pages || x < 0 || y < 0 || x >= m.width || y >= m.height) return 0;
  VgaState& s = vga_->state();
  if (m.layout == ScreenLayout::Chained) return chainedPixel(s, m, x, y);
  const PlanarSpot spot = planarSpot(m, pageStart(m, page), x, y);
  uint8_t colour = 0;
  for (int p = 0; p < 4; ++p)
    if (s.planes[p][spot.offset] & spot.bit) colour = static_cast<uint8_t>(colour | (1 << p));
  return colour;
}

// Draws a character cell from the font that INT 43h points at. The vector is read at each call, so
// a font that a program installs takes effect at once. Without exclusive-or the cell's background
// becomes colour 0.
void VideoBios::drawGlyph(uint8_t page, uint16_t column, uint16_t row, uint8_t ch, uint8_t colour) {
  const ModeInfo m = currentMode();
  if (!vga_ || page >= m.pages || column >= m.columns || row >= m.rows) return;
  VgaState& s = vga_->state();
  Memory& memory = machine_.memory();
  const FarPtr font = machine_.vector(0x43);
  const int height = m.charHeight;
  // In mode 13h bit 7 belongs to the 256 colours and cannot ask for exclusive-or.
  const bool exclusive = m.layout == ScreenLayout::Planar && (colour & 0x80) != 0;
  for (int line = 0; line < height; ++line) {
    // Glyphs follow each other without gaps: with 16 rows, 'A' starts 65 × 16 = 1040 bytes into
    // the font.
    const uint8_t bits = memory.read8(font.linear() + static_cast<uint32_t>(ch) * height + line);
    const int y = row * height + line;
    if (m.layout == ScreenLayout::Chained) {
      for (int i = 0; i < 8; ++i)
        chainedPixel(s, m, column * 8 + i, y) = (bits & (0x80 >> i)) ? colour : 0;
      continue;
    }
    // A cell starts on a byte boundary, so a glyph row is exactly one byte in each plane and needs
    // no shifting.
    const uint32_t offset = planarSpot(m, pageStart(m, page), column * 8, y).offset;
    for (int p = 0; p < 4; ++p) {
      uint8_t& b = s.planes[p][offset];
      const uint8_t ink = ((colour >> p) & 1) ? bits : 0;
      b = exclusive ? static_cast<uint8_t>(b ^ ink) : ink;
    }
  }
}

// Copies the pixels x0 to x1, both included, between two rows of the active page. Planar modes
// move whole bytes, so x0 should be a multiple of 8 and x1 the last pixel of a cell; otherwise
// neighbouring pixels move too or the last byte is missed. A row outside the screen makes the call
// do nothing.
void VideoBios::copyPixelRow(const ModeInfo& m, int fromY, int toY, int x0, int x1) {
  if (!vga_ || fromY < 0 || toY < 0 || fromY >= m.height || toY >= m.height) return;
  VgaState& s = vga_->state();
  x1 = std::min<int>(x1, m.width - 1);
  const uint8_t page = activePage();
  if (m.layout == ScreenLayout::Chained) {
    for (int x = x0; x <= x1; ++x) chainedPixel(s, m, x, toY) = chainedPixel(s, m, x, fromY);
    return;
  }
  for (int x = x0; x <= x1; x += 8) {
    const uint32_t from = planarSpot(m, pageStart(m, page), x, fromY).offset;
    const uint32_t to = planarSpot(m, pageStart(m, page), x, toY).offset;
    for (auto& plane : s.planes) plane[to] = plane[from];
  }
}

// Follows the same limits and byte steps as copyPixelRow(). In planar modes a colour becomes a
// full or empty byte per plane: 05h writes FFh to planes 0 and 2 and 00h to planes 1 and 3.
void VideoBios::fillPixelRow(const ModeInfo& m, int y, int x0, int x1, uint8_t colour) {
  if (!vga_ || y < 0 || y >= m.height) return;
  VgaState& s = vga_->state();
  x1 = std::min<int>(x1, m.width - 1);
  const uint8_t page = activePage();
  if (m.layout == ScreenLayout::Chained) {
    for (int x = x0; x <= x1; ++x) chainedPixel(s, m, x, y) = colour;
    return;
  }
  for (int x = x0; x <= x1; x += 8) {
    const uint32_t offset = planarSpot(m, pageStart(m, page), x, y).offset;
    for (int p = 0; p < 4; ++p) s.planes[p][offset] = ((colour >> p) & 1) ? 0xFF : 0x00;
  }
}

}  // namespace kv9::pc
