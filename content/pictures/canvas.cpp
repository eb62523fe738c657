/*
 * Draws into a row-by-row array of palette indices. Fills, frames and straight lines all end in
 * fillRect(), which clips the rectangle before its loops, while line() and blit() leave it to
 * set() to drop pixels outside. Colours are looked up only in toRgb(), so a palette change also
 * affects what is already drawn.
 */
#include "content/pictures/canvas.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

namespace kv9::pictures {

Canvas::Canvas(int width, int height, int colours)
    : width_(width), height_(height), palette_(colours) {
  if (width <= 0 || height <= 0 || width > 4096 || height > 4096) throw std::invalid_argument("bad canvas size");
  if (colours != 16 && colours != 256) throw std::invalid_argument("a canvas has 16 or 256 colours");
  pixels_.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
}

void Canvas::fill(int colour) { fillRect(0, 0, width_ - 1, height_ - 1, colour); }

void Canvas::fillRect(int x1, int y1, int x2, int y2, int colour) {
  // Corners may come in any order. A rectangle wholly outside ends up with x1 > x2 or y1 > y2
  // after clipping, so nothing is drawn.
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  x1 = std::max(x1, 0);
  y1 = std::max(y1, 0);
  x2 = std::min(x2, width_ - 1);
  y2 = std::min(y2, height_ - 1);
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) set(x, y, colour);
}

void Canvas::frameRect(int x1, int y1, int x2, int y2, int colour) {
  hline(x1, x2, y1, colour);
  hline(x1, x2, y2, colour);
  vline(x1, y1, y2, colour);
  vline(x2, y1, y2, colour);
}

void Canvas::hline(int x1, int x2, int y, int colour) { fillRect(x1, y, x2, y, colour); }
void Canvas::vline(int x, int y1, int y2, int colour) { fillRect(x, y1, x, y2, colour); }

void Canvas::line(int x1, int y1, int x2, int y2, int colour) {
  // Bresenham: integer steps, every pixel of the line exactly once.
  int dx = std::abs(x2 - x1), sx = x1 < x2 ? 1 : -1;
  // `dy` is kept negative, so `err` balances both axes: (0,0)-(3,1) sets (0,0), (1,0), (2,1),
  // (3,1).
  int dy = -std::abs(y2 - y1), sy = y1 < y2 ? 1 : -1;
  int err = dx + dy;
  for (;;) {
    set(x1, y1, colour);
    if (x1 == x2 && y1 == y2) break;
    int e2 = 2 * err;
    if (e2 >= dy) { err += dy; x1 += sx; }
    if (e2 <= dx) { err += dx; y1 += sy; }
  }
}

void Canvas::blit(const Canvas& src, int x, int y, int transparent) {
  for (int sy = 0; sy < src.height(); ++sy)
    for (int sx = 0; sx < src.width(); ++sx) {
      int c = src.at(sx, sy);
      // Indices are copied, not matched by colour: 200 becomes 8 on a 16-colour canvas.
      if (c != transparent) set(x + sx, y + sy, c);
    }
}

std::vector<uint8_t> Canvas::toRgb() const {
  std::vector<uint8_t> rgb;
  rgb.reserve(pixels_.size() * 3);
  for (uint8_t p : pixels_) {
    Rgb c = palette_[p];
    rgb.insert(rgb.end(), {c.r, c.g, c.b});
  }
  return rgb;
}

}  // namespace kv9::pictures
