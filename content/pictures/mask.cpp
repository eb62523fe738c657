/*
 * Builds and transforms one-bit shapes. Reads outside a mask give unset and writes outside it are
 * dropped, so the loops here run over the edges without checks of their own. merge changes the
 * mask it is called on, while the other transforms return a new one and leave the source alone.
 * insideDistance runs distance1d over the columns and then over the rows of a bordered copy.
 */
#include "content/pictures/mask.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace kv9::pictures {

Mask::Mask(int width, int height) : width_(width), height_(height) {
  // The limit also applies to the results of scaled and scale2x, and keeps the pixel count at
  // 67108864 or less, which fits the int that count returns.
  if (width < 0 || height < 0 || width > 8192 || height > 8192) throw std::invalid_argument("bad mask size");
  bits_.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
}

// Unset pixels of `other` change nothing, with either value of `on`.
void Mask::merge(const Mask& other, int x, int y, bool on) {
  for (int oy = 0; oy < other.height(); ++oy)
    for (int ox = 0; ox < other.width(); ++ox)
      if (other.at(ox, oy)) set(x + ox, y + oy, on);
}

int Mask::count() const { return static_cast<int>(std::count(bits_.begin(), bits_.end(), uint8_t{1})); }

// The result keeps the size of the source, so growth beyond the edge is lost and callers need a
// margin. With radius 1 a single pixel becomes three in its row, then a 3 x 3 square.
Mask Mask::dilated(int radius) const {
  // Separable: a horizontal pass then a vertical one.
  Mask rows(width_, height_), out(width_, height_);
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) {
      bool hit = false;
      for (int d = -radius; d <= radius && !hit; ++d) hit = at(x + d, y);
      rows.set(x, y, hit);
    }
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) {
      bool hit = false;
      for (int d = -radius; d <= radius && !hit; ++d) hit = rows.at(x, y + d);
      out.set(x, y, hit);
    }
  return out;
}

Mask Mask::scaled(int sx, int sy) const {
  sx = std::max(sx, 1);
  sy = std::max(sy, 1);
  Mask out(width_ * sx, height_ * sy);
  // Integer division picks the source pixel: with sx = 3, columns 3, 4 and 5 all read column 1.
  for (int y = 0; y < out.height(); ++y)
    for (int x = 0; x < out.width(); ++x) out.set(x, y, at(x / sx, y / sy));
  return out;
}

Mask Mask::scale2x() const {
  Mask out(width_ * 2, height_ * 2);
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) {
      // a is above, b right, c left and d below.
      bool p = at(x, y), a = at(x, y - 1), b = at(x + 1, y), c = at(x - 1, y), d = at(x, y + 1);
      bool e0 = p, e1 = p, e2 = p, e3 = p;
      // A corner takes the value of its two neighbours when they agree and the opposite two differ
      // from them. A set pixel with a and c unset but b and d set loses only its top left quarter;
      // on a straight edge nothing changes.
      if (c == a && c != d && a != b) e0 = a;
      if (a == b && a != c && b != d) e1 = b;
      if (d == c && d != b && c != a) e2 = c;
      if (b == d && b != a && d != c) e3 = d;
      out.set(2 * x, 2 * y, e0);
      out.set(2 * x + 1, 2 * y, e1);
      out.set(2 * x, 2 * y + 1, e2);
      out.set(2 * x + 1, 2 * y + 1, e3);
    }
  return out;
}

namespace {

// One-dimensional squared distance transform (Felzenszwalb and Huttenlocher):
// the lower envelope of the parabolas rooted at each sample.
void distance1d(const std::vector<double>& f, std::vector<double>& d) {
  const size_t n = f.size();
  std::vector<size_t> v(n);
  std::vector<double> z(n + 1);
  const double inf = std::numeric_limits<double>::infinity();
  // Where the parabolas of q and p cross; from there on the one of q, the later sample, is lower.
  // Two zeros at 0 and 1 meet at 0.5.
  auto meet = [&](size_t q, size_t p) {
    double dq = double(q), dp = double(p);
    return ((f[q] + dq * dq) - (f[p] + dp * dp)) / (2.0 * dq - 2.0 * dp);
  };
  // v[0..k] holds the samples whose parabolas form the envelope so far, and v[i] is lowest between
  // z[i] and z[i + 1]. Needs at least one sample.
  size_t k = 0;
  v[0] = 0;
  z[0] = -inf;
  z[1] = inf;
  for (size_t q = 1; q < n; ++q) {
    double s = meet(q, v[k]);
    while (s <= z[k]) {  // z[0] is -inf, so k never drops below 0
      --k;
      s = meet(q, v[k]);
    }
    ++k;
    v[k] = q;
    z[k] = s;
    z[k + 1] = inf;
  }
  // q only grows, so k only moves forward. Zeros at both ends of four samples with large values
  // between give 0, 1, 1, 0.
  k = 0;
  for (size_t q = 0; q < n; ++q) {
    while (z[k + 1] < double(q)) ++k;
    double dq = double(q) - double(v[k]);
    d[q] = dq * dq + f[v[k]];
  }
}

}  // namespace

std::vector<float> Mask::insideDistance() const {
  // Distances are measured inside a one-pixel border of unset pixels, so that
  // the edge of the picture counts as outside.
  const int w = width_ + 2, h = height_ + 2;
  // Larger than any squared distance in a mask, yet finite: infinities would make meet subtract
  // one from another and yield NaN.
  const double far = 1e12;
  std::vector<double> grid(static_cast<size_t>(w) * static_cast<size_t>(h));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) grid[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] = at(x - 1, y - 1) ? far : 0.0;
  std::vector<double> f, d;
  f.resize(static_cast<size_t>(h));
  d.resize(static_cast<size_t>(h));
  for (int x = 0; x < w; ++x) {
    for (int y = 0; y < h; ++y) f[static_cast<size_t>(y)] = grid[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)];
    distance1d(f, d);
    for (int y = 0; y < h; ++y) grid[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] = d[static_cast<size_t>(y)];
  }
  f.resize(static_cast<size_t>(w));
  d.resize(static_cast<size_t>(w));
  // The columns now hold squared vertical distances, and this pass adds the horizontal part: 3
  // across and 4 down give 9 + 16 = 25, hence a distance of 5.
  for (int y = 0; y < h; ++y) {
    auto row = static_cast<size_t>(y) * static_cast<size_t>(w);
    for (int x = 0; x < w; ++x) f[static_cast<size_t>(x)] = grid[row + static_cast<size_t>(x)];
    distance1d(f, d);
    for (int x = 0; x < w; ++x) grid[row + static_cast<size_t>(x)] = d[static_cast<size_t>(x)];
  }
  std::vector<float> out(static_cast<size_t>(width_) * static_cast<size_t>(height_), 0.0f);
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x)
      if (at(x, y))
        out[index(x, y)] = static_cast<float>(std::sqrt(grid[static_cast<size_t>(y + 1) * static_cast<size_t>(w) + static_cast<size_t>(x + 1)]));
  return out;
}

}  // namespace kv9::pictures
