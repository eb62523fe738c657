/*
 * Reduces a vertical gradient to shadeRect with a shade that ignores x.
 */
#include "content/pictures/paint.h"

namespace kv9::pictures {

void verticalGradient(Canvas& canvas, int x1, int y1, int x2, int y2, std::span<const uint8_t> ramp, double t1,
                      double t2) {
  // A one-row gradient divides by 1, giving t1.
  const double span = y2 > y1 ? double(y2 - y1) : 1.0;
  shadeRect(canvas, x1, y1, x2, y2, ramp, [&](int, int y) { return t1 + (t2 - t1) * (y - y1) / span; });
}

}  // namespace kv9::pictures
