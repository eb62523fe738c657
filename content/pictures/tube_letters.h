#pragma once
// Lettering bent from round tubes: each letter is a few strokes (lines and
// arcs) swept with a circle, so every pixel knows the tube's surface normal
// and can be shaded like polished metal. The set is small: ( ) S c d e i r u.

#include <string_view>
#include <vector>

#include "content/pictures/mask.h"
#include "content/pictures/shapes.h"

namespace kv9::pictures {

struct TubeSample {
  bool inside = false;
  double nx = 0, ny = 0, nz = 1;  // unit normal; x right, y down, z towards the viewer
};

class TubeLettering {
 public:
  // `unit`: the x-height in pixels; `radius`: the tube's radius in pixels.
  // Throws std::invalid_argument for a letter outside the set.
  TubeLettering(std::string_view text, double unit, double radius);

  int width() const { return width_; }
  int height() const { return height_; }
  TubeSample sample(int x, int y) const;
  Mask mask() const;

 private:
  using Stroke = std::vector<Point>;
  std::vector<Stroke> strokes_;  // in pixels within the box
  double radius_;
  int width_ = 0, height_ = 0;
};

}  // namespace kv9::pictures
