/*
 * Mixes and ramps colours, snapping every result for the DAC through dacRgb.
 */
#include "content/pictures/palette.h"

#include <cmath>

namespace kv9::pictures {

Rgb mix(Rgb a, Rgb b, double t) {
  auto lerp = [t](uint8_t x, uint8_t y) { return static_cast<int>(std::lround(x + (y - x) * t)); };
  return dacRgb(lerp(a.r, b.r), lerp(a.g, b.g), lerp(a.b, b.b));
}

void Palette::ramp(int first, int last, Rgb from, Rgb to) {
  if (last < first) return;
  for (int i = first; i <= last; ++i) {
    // A single-entry ramp takes `from` and avoids dividing by zero.
    double t = last == first ? 0.0 : double(i - first) / double(last - first);
    set(i, mix(from, to, t));
  }
}

// The weights sum to 0.99, so 255 white gives 252.45.
double brightness(Rgb c) { return 0.30 * c.r + 0.58 * c.g + 0.11 * c.b; }

}  // namespace kv9::pictures
