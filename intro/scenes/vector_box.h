#pragma once
// Scene 3's wire-frame box: eight corners turned a little further every
// frame, projected in perspective and drawn with a line routine that only
// paints over the box's own two colours.

#include <array>
#include <cstdint>
#include <utility>

#include "intro/scenes/starfield_stars.h"

namespace kv9::intro::scenes {

struct BoxVertex {
  double x = 0, y = 0, z = 0;
};

struct VectorBox {
  std::array<BoxVertex, 8> vertices;
};

// The twelve edges, then the four space diagonals, as 0-based vertex indices.
extern const std::array<std::pair<int, int>, 16> BoxEdges;

inline constexpr uint8_t kBoxColour = 14;

// The box between y = 10 and y = 50, centred on the x and z axes.
VectorBox BuildVectorBox();
// Every vertex turned by 3° in the x–z plane, then in the y–z plane; the
// turns add up from frame to frame.
void RotateBox(VectorBox& box);
// sx = R((500·x − 80·z) / (500 − z)) + 159, sy = 100 − R((500·y − 120·z) / (500 − z)),
// R rounding to the nearest integer, halves to even.
ScreenPoint ProjectVertex(const BoxVertex& v);

// Calls plot(x, y) for every point of the line from (x1, y1) to (x2, y2),
// both ends included, one pixel step at a time.
template <class Plot>
void ForEachLinePoint(int x1, int y1, int x2, int y2, Plot plot) {
  const int dx = x2 > x1 ? x2 - x1 : x1 - x2;
  const int dy = y2 > y1 ? y2 - y1 : y1 - y2;
  int err = dx == 0 ? 0 : -((dx + 1) / 2);
  const int stepX = x2 > x1 ? 1 : -1;
  const int stepY = y2 > y1 ? 1 : -1;
  int x = x1, y = y1;
  plot(x, y);
  while (x != x2 || y != y2) {
    if (err < 0) {
      x += stepX;
      err += dy;
    }
    if (err >= 0 && y != y2) {
      y += stepY;
      err -= dx;
    }
    plot(x, y);
  }
}

// The line in `colour`, set only on screen pixels that have colour 159 or 14.
void DrawLineOver(int x1, int y1, int x2, int y2, uint8_t colour);

// Turns the box until a key or 1000 frames; returns the frames run.
uint16_t VectorBoxRun();

}  // namespace kv9::intro::scenes
