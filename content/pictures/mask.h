#pragma once
// A one-bit shape (text, logo letters, filled figures) that is built first and
// painted afterwards, so that outlines, shadows and bevels can be derived from it.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kv9::pictures {

class Mask {
 public:
  Mask() = default;
  Mask(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }
  bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
  bool at(int x, int y) const { return inside(x, y) && bits_[index(x, y)] != 0; }
  void set(int x, int y, bool on = true) {
    if (inside(x, y)) bits_[index(x, y)] = on ? 1 : 0;
  }
  // Pixels of `other` (top-left at x, y) added to (or, with on = false, cut from) this mask.
  void merge(const Mask& other, int x, int y, bool on = true);
  int count() const;

  // Every pixel within `radius` (a square neighbourhood) of a set pixel.
  Mask dilated(int radius) const;
  // Nearest-neighbour enlargement.
  Mask scaled(int sx, int sy) const;
  // Doubling that rounds diagonal steps (the EPX rule), for smooth large lettering.
  Mask scale2x() const;
  // Exact Euclidean distance from each set pixel to the nearest unset pixel
  // (pixels outside the mask count as unset); 0 for unset pixels.
  std::vector<float> insideDistance() const;

 private:
  size_t index(int x, int y) const { return static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x); }
  int width_ = 0;
  int height_ = 0;
  std::vector<uint8_t> bits_;
};

}  // namespace kv9::pictures
