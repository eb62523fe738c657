/*
 * Builds the box, turns it and projects its corners to the screen. RotateBox changes the corners
 * in place, while ProjectVertex only reads one. BoxEdges indexes the corners in the order
 * BuildVectorBox lists them, so the two must change together.
 */
#include "intro/scenes/vector_box.h"

#include <cmath>
#include <numbers>

namespace kv9::intro::scenes {

const std::array<std::pair<int, int>, 16> BoxEdges = {{
    {0, 1}, {1, 2}, {2, 3}, {3, 0}, {4, 5}, {5, 6}, {6, 7}, {7, 4},
    {1, 5}, {2, 6}, {3, 7}, {0, 4}, {0, 6}, {1, 7}, {4, 2}, {3, 5},
}};

namespace {

// The rotation table: cosine and sine of 3°.
const double kCos = std::cos(std::numbers::pi / 60);
const double kSin = std::sin(std::numbers::pi / 60);

void Turn(double& a, double& b) {
  // b needs the a from before the turn; with the new one the box would lose its shape over the
  // frames.
  const double oldA = a;
  a = kCos * oldA - kSin * b;
  b = kSin * oldA + kCos * b;
}

int32_t RoundHalfEven(double v) { return static_cast<int32_t>(std::nearbyint(v)); }

}  // namespace

VectorBox BuildVectorBox() {
  return VectorBox{{{
      {-20, 10, -20}, {20, 10, -20}, {20, 10, 20}, {-20, 10, 20},
      {-20, 50, -20}, {20, 50, -20}, {20, 50, 20}, {-20, 50, 20},
  }}};
}

void RotateBox(VectorBox& box) {
  for (BoxVertex& v : box.vertices) {
    Turn(v.x, v.z);
    Turn(v.y, v.z);
  }
}

ScreenPoint ProjectVertex(const BoxVertex& v) {
  // Corners stay within 58 of the origin, so the depth never comes near zero. Corner (−20, 10,
  // −20) has depth 520 and lands on (143, 86).
  const double depth = 500 - v.z;
  return ScreenPoint{RoundHalfEven((500 * v.x - 80 * v.z) / depth) + 159,
                     100 - RoundHalfEven((500 * v.y - 120 * v.z) / depth)};
}

}  // namespace kv9::intro::scenes
