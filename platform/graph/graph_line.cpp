// Lines and pixels.
#include <cstdlib>

#include "platform/graph/graph_planes.h"
#include "platform/graph/graph_state.h"

namespace kv9::graph {

using detail::state;

// An unknown mode is refused and the old one stays; initGraph sets copy mode again.
void setWriteMode(int mode) {
  if (mode != kCopyPut && mode != kXorPut) {
    state().error = kError;
    return;
  }
  state().writeMode = mode;
}

void line(int x1, int y1, int x2, int y2) {
  if (!detail::ready()) return;
  const detail::GraphState& s = state();
  x1 = detail::clampCoordinate(x1);
  y1 = detail::clampCoordinate(y1);
  x2 = detail::clampCoordinate(x2);
  y2 = detail::clampCoordinate(y2);
  detail::PlaneWriter w(s.writeMode == kXorPut ? detail::PlaneWriter::Function::Xor
                                               : detail::PlaneWriter::Function::Copy);
  w.setColour(s.colour);
  // Bresenham: every pixel of the line exactly once, so that an
  // exclusive-or line drawn twice leaves the screen as it was.
  const int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
  const int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
  // dy is negative, so err balances the two directions. From (0, 0) to (4, 2) it starts at 4 - 2 =
  // 2, and the line visits (1, 1), (2, 1) and (3, 2) on its way.
  int err = dx + dy;
  for (int x = x1, y = y1;;) {
    w.plot(x, y);
    if (x == x2 && y == y2) break;
    // Both tests need the value from before this step, since the first one changes err.
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y += sy;
    }
  }
  w.finish();
}

// Copies even when the write mode is exclusive-or.
void putPixel(int x, int y, int colour) {
  if (!detail::ready()) return;
  detail::PlaneWriter w(detail::PlaneWriter::Function::Copy);
  w.setColour(colour);
  w.plot(x, y);
  w.finish();
}

// Returns 0 off the screen too, the same as a background pixel.
int getPixel(int x, int y) {
  if (!detail::ready()) return 0;
  return detail::readPixel(state(), x, y);
}

}  // namespace kv9::graph
