/*
 * Picks one of two neighbouring ramp entries by comparing the shade's fraction with a threshold
 * fixed by the pixel's position.
 */
#include "content/pictures/dither.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace kv9::pictures {

namespace {

constexpr std::array<std::array<uint8_t, 8>, 8> kBayer = {{
    {0, 32, 8, 40, 2, 34, 10, 42},
    {48, 16, 56, 24, 50, 18, 58, 26},
    {12, 44, 4, 36, 14, 46, 6, 38},
    {60, 28, 52, 20, 62, 30, 54, 22},
    {3, 35, 11, 43, 1, 33, 9, 41},
    {51, 19, 59, 27, 49, 17, 57, 25},
    {15, 47, 7, 39, 13, 45, 5, 37},
    {63, 31, 55, 23, 61, 29, 53, 21},
}};

}  // namespace

double bayer(int x, int y) { return (kBayer[static_cast<size_t>(y & 7)][static_cast<size_t>(x & 7)] + 0.5) / 64.0; }

int dither(std::span<const uint8_t> ramp, double t, int x, int y) {
  if (ramp.empty()) return 0;
  if (ramp.size() == 1 || !(t > 0)) return ramp.front();  // also catches NaN
  if (t >= 1) return ramp.back();
  double pos = t * double(ramp.size() - 1);
  auto lower = static_cast<size_t>(std::floor(pos));
  lower = std::min(lower, ramp.size() - 2);
  double frac = pos - double(lower);
  // With three entries, t = 0.6 gives pos 1.2, so lower is 1 and frac 0.2. Pixel (0, 0) has
  // threshold 0.008 and takes entry 2; (1, 0) has 0.508 and takes entry 1.
  return frac > bayer(x, y) ? ramp[lower + 1] : ramp[lower];
}

}  // namespace kv9::pictures
