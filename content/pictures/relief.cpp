/*
 * The constructor computes height and light for the whole mask; the accessors only look them up.
 * All heights must be ready before the light pass, since each slope reads neighbouring pixels.
 */
#include "content/pictures/relief.h"

#include <algorithm>
#include <cmath>

namespace kv9::pictures {

namespace {

struct Vec3 {
  double x, y, z;
};

Vec3 normalised(Vec3 v) {
  double len = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  return len > 0 ? Vec3{v.x / len, v.y / len, v.z / len} : Vec3{0, 0, 1};
}

// y grows downwards, so negative x and y point to the upper left. A flat face has the normal (0,
// 0, 1) and so gets z, about 0.59.
const Vec3 kLight = normalised({-1.0, -1.3, 1.2});

}  // namespace

double Relief::faceLight() { return kLight.z; }

Relief::Relief(const Mask& mask, double bevel, bool rounded) : width_(mask.width()), height_px_(mask.height()) {
  bevel = std::max(bevel, 0.5);
  const std::vector<float> distance = mask.insideDistance();
  height_.resize(distance.size());
  for (size_t i = 0; i < distance.size(); ++i) {
    double h = std::min(double(distance[i]), bevel) / bevel;
    // Follows a quarter circle: half height becomes about 0.87.
    if (rounded) h = std::sqrt(std::max(0.0, 1.0 - (1.0 - h) * (1.0 - h)));
    height_[i] = static_cast<float>(h);
  }
  light_.assign(distance.size(), 0.0f);
  for (int y = 0; y < height_px_; ++y)
    for (int x = 0; x < width_; ++x) {
      if (!mask.at(x, y)) continue;
      double gx = (height(x + 1, y) - height(x - 1, y)) / 2.0;
      double gy = (height(x, y + 1) - height(x, y - 1)) / 2.0;
      // Heights were divided by the bevel; multiplying back makes a straight chamfer slope 45
      // degrees at whatever width.
      Vec3 n = normalised({-gx * bevel, -gy * bevel, 1.0});
      double l = n.x * kLight.x + n.y * kLight.y + n.z * kLight.z;
      light_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)] =
          static_cast<float>(std::clamp(l, 0.0, 1.0));
    }
}

double Relief::value(const std::vector<float>& v, int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_px_) return 0.0;
  return v[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
}

}  // namespace kv9::pictures
