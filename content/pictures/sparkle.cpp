/*
 * Draws a cross through (x, y), then the four pixels diagonal to its centre.
 */
#include "content/pictures/sparkle.h"

#include <cstdlib>

namespace kv9::pictures {

void sparkle(Canvas& canvas, int x, int y, int arm, int core, int glow) {
  for (int i = -arm; i <= arm; ++i) {
    // Integer division: arm 7 gives `core` up to distance 2.
    int colour = std::abs(i) <= arm / 3 ? core : glow;
    canvas.set(x + i, y, colour);
    canvas.set(x, y + i, colour);
  }
  for (int dy : {-1, 1})
    for (int dx : {-1, 1}) canvas.set(x + dx, y + dy, glow);
}

}  // namespace kv9::pictures
