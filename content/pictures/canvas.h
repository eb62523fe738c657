#pragma once
// An indexed-colour picture: width × height palette indices plus the palette.
// Drawing outside the canvas is clipped, reading outside it yields colour 0.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "content/pictures/palette.h"

namespace kv9::pictures {

class Canvas {
 public:
  Canvas(int width, int height, int colours);

  int width() const { return width_; }
  int height() const { return height_; }
  int colours() const { return palette_.size(); }
  Palette& palette() { return palette_; }
  const Palette& palette() const { return palette_; }

  bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
  uint8_t at(int x, int y) const { return inside(x, y) ? pixels_[index(x, y)] : 0; }
  // Colour indices beyond the palette wrap into it, so a canvas never holds
  // an index its file format cannot store.
  void set(int x, int y, int colour) {
    if (inside(x, y)) pixels_[index(x, y)] = static_cast<uint8_t>(colour % colours());
  }

  void fill(int colour);
  void fillRect(int x1, int y1, int x2, int y2, int colour);  // inclusive corners
  void frameRect(int x1, int y1, int x2, int y2, int colour);
  void hline(int x1, int x2, int y, int colour);
  void vline(int x, int y1, int y2, int colour);
  void line(int x1, int y1, int x2, int y2, int colour);
  // Copies `src` with its top-left corner at (x, y); colour `transparent`
  // (when 0-255) is skipped.
  void blit(const Canvas& src, int x, int y, int transparent = -1);

  const std::vector<uint8_t>& pixels() const { return pixels_; }
  // The RGB bytes of the picture as the screen shows it, for previews.
  std::vector<uint8_t> toRgb() const;

 private:
  size_t index(int x, int y) const { return static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x); }
  int width_;
  int height_;
  Palette palette_;
  std::vector<uint8_t> pixels_;
};

}  // namespace kv9::pictures
