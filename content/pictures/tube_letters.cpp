/*
 * Turns a short text into pixel polylines and answers, for a given pixel, whether a tube around
 * them covers it and which way its surface faces. The constructor takes each character's strokes
 * from letter(), lays them out from left to right and fixes the box size. After that nothing
 * changes: sample() measures the distance to the stored strokes, and mask() asks sample() about
 * each pixel of the box.
 */
#include "content/pictures/tube_letters.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

namespace kv9::pictures {

namespace {

// Letters in units of the x-height: baseline at y = 0, x-height at y = -1,
// capitals and ascenders reach y = -1.5, y grows downwards.
using Letter = std::vector<std::vector<Point>>;

std::vector<Point> line(Point a, Point b) { return {a, b}; }

Letter letter(char c) {
  switch (c) {
    case '(': return {arc(0.55, -0.6, 0.5, 1.0, 125, 235, 24)};
    case ')': return {arc(-0.1, -0.6, 0.5, 1.0, 55, -55, 24)};
    case 'S': {
      auto upper = arc(0.42, -1.13, 0.4, 0.37, -25, -270, 32);
      auto lower = arc(0.42, -0.38, 0.42, 0.38, -90, 155, 32);
      // Both arcs contain the joint at (0.42, -0.76), so the lower one gives up its first point
      // and the S stays one stroke.
      upper.insert(upper.end(), lower.begin() + 1, lower.end());
      return {upper};
    }
    case 'c': return {arc(0.4, -0.5, 0.4, 0.5, -45, -315, 32)};
    case 'd': return {arc(0.4, -0.5, 0.4, 0.5, 0, 360, 40), line({0.8, -1.55}, {0.8, 0})};
    case 'e': {
      auto bow = arc(0.4, -0.5, 0.4, 0.5, 0, -310, 36);
      // The extra point makes the first segment the crossbar, from (0, -0.5) to the bow's start at
      // (0.8, -0.5).
      bow.insert(bow.begin(), Point{0.0, -0.5});
      return {bow};
    }
    case 'i': return {line({0, -1}, {0, 0}), {Point{0, -1.38}}};
    case 'r': return {line({0, -1}, {0, 0}), arc(0.42, -0.45, 0.42, 0.55, 180, 295, 20)};
    case 'u': {
      auto bow = arc(0.38, -0.38, 0.38, 0.38, 180, 0, 20);
      bow.insert(bow.begin(), Point{0, -1});
      return {bow, line({0.76, -1}, {0.76, 0})};
    }
    default: throw std::invalid_argument(std::string("no tube letter for '") + c + "'");
  }
}

}  // namespace

TubeLettering::TubeLettering(std::string_view text, double unit, double radius) : radius_(radius) {
  // Letters are spaced by their drawn extent, so that round and straight
  // letters keep the same visible gap.
  const double gap = 0.2 + 2 * radius / unit, top = 1.55, bottom = 0.3;
  const double margin = radius + 2;
  double pen = 0;
  for (char c : text) {
    const Letter l = letter(c);
    // Starting from the two infinities lets the first point set both limits.
    double minX = std::numeric_limits<double>::infinity(), maxX = -minX;
    for (const auto& s : l)
      for (Point p : s) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
      }
    for (const auto& s : l) {
      Stroke stroke;
      for (Point p : s) stroke.push_back({margin + (pen + p.x - minX) * unit, margin + (top + p.y) * unit});
      strokes_.push_back(std::move(stroke));
    }
    // The gap includes a tube diameter because extents are measured on centre lines. With unit 20
    // and radius 3 it is 0.5, or 10 pixels, of which 4 stay visible.
    pen += (maxX - minX) + gap;
  }
  // The gap after the last letter is taken off again; for an empty text the maximum stops this
  // from going negative.
  width_ = static_cast<int>(std::ceil(2 * margin + std::max(0.0, pen - gap) * unit));
  height_ = static_cast<int>(std::ceil(2 * margin + (top + bottom) * unit));
}

TubeSample TubeLettering::sample(int x, int y) const {
  const double px = x + 0.5, py = y + 0.5;
  double best = std::numeric_limits<double>::infinity();
  Point nearest{};
  auto consider = [&](Point a, Point b) {
    const double dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
    // Clamping keeps the nearest point on the segment, which rounds the stroke ends. A dot has
    // length 0 and must not reach the division.
    const double t = len2 > 0 ? std::clamp(((px - a.x) * dx + (py - a.y) * dy) / len2, 0.0, 1.0) : 0.0;
    const Point q{a.x + t * dx, a.y + t * dy};
    const double d2 = (px - q.x) * (px - q.x) + (py - q.y) * (py - q.y);
    if (d2 < best) {
      best = d2;
      nearest = q;
    }
  };
  for (const Stroke& s : strokes_) {
    if (s.size() == 1) consider(s[0], s[0]);  // a dot
    for (size_t i = 0; i + 1 < s.size(); ++i) consider(s[i], s[i + 1]);
  }
  TubeSample out;
  const double d = std::sqrt(best);
  // Without strokes the distance is still infinite, so the pixel counts as outside.
  if (d > radius_) return out;
  out.inside = true;
  out.nx = (px - nearest.x) / radius_;
  out.ny = (py - nearest.y) / radius_;
  // With radius 5 and an offset of (3, 0), nx is 0.6 and nz 0.8. The maximum absorbs rounding at
  // the rim, where the root's argument could fall just below 0.
  out.nz = std::sqrt(std::max(0.0, 1.0 - out.nx * out.nx - out.ny * out.ny));
  return out;
}

Mask TubeLettering::mask() const {
  Mask m(width_, height_);
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) m.set(x, y, sample(x, y).inside);
  return m;
}

}  // namespace kv9::pictures
