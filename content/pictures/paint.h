#pragma once
// Putting masks and shades onto a canvas.

#include <span>

#include "content/pictures/canvas.h"
#include "content/pictures/dither.h"
#include "content/pictures/mask.h"

namespace kv9::pictures {

// Paints every set pixel of `mask` (top-left at ox, oy) with colourAt(x, y),
// x and y in canvas coordinates.
template <class ColourAt>
void paintMask(Canvas& canvas, const Mask& mask, int ox, int oy, ColourAt colourAt) {
  for (int y = 0; y < mask.height(); ++y)
    for (int x = 0; x < mask.width(); ++x)
      if (mask.at(x, y)) canvas.set(ox + x, oy + y, colourAt(ox + x, oy + y));
}

inline void paintMask(Canvas& canvas, const Mask& mask, int ox, int oy, int colour) {
  paintMask(canvas, mask, ox, oy, [colour](int, int) { return colour; });
}

// Fills the rectangle with the ramp, shade shadeAt(x, y) in [0, 1], dithered.
template <class ShadeAt>
void shadeRect(Canvas& canvas, int x1, int y1, int x2, int y2, std::span<const uint8_t> ramp, ShadeAt shadeAt) {
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x)
      if (canvas.inside(x, y)) canvas.set(x, y, dither(ramp, shadeAt(x, y), x, y));
}

// A top-to-bottom gradient from shade t1 (row y1) to t2 (row y2).
void verticalGradient(Canvas& canvas, int x1, int y1, int x2, int y2, std::span<const uint8_t> ramp,
                      double t1 = 0.0, double t2 = 1.0);

}  // namespace kv9::pictures
