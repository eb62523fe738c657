#pragma once
// The light on a shape seen as a raised slab with bevelled edges: its inside
// distance gives a height, the height's slope a surface normal, and the
// normal against a light from the upper left a brightness.

#include <vector>

#include "content/pictures/mask.h"

namespace kv9::pictures {

class Relief {
 public:
  // `bevel`: width of the sloped rim in pixels; `rounded`: a curved rim
  // (pillow) instead of a straight chamfer.
  Relief(const Mask& mask, double bevel, bool rounded = false);

  // 0 on the rim's outer edge, 1 on the flat face.
  double height(int x, int y) const { return value(height_, x, y); }
  bool onFace(int x, int y) const { return height(x, y) >= 0.999; }
  // Brightness 0-1; the flat face gets `faceLight()`.
  double light(int x, int y) const { return value(light_, x, y); }
  static double faceLight();

 private:
  double value(const std::vector<float>& v, int x, int y) const;
  int width_, height_px_;
  std::vector<float> height_;
  std::vector<float> light_;
};

}  // namespace kv9::pictures
