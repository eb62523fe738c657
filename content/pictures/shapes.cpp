/*
 * Sets each mask pixel whose centre lies in the figure to `on`, so passing false cuts the figure
 * out. Polygons are filled row by row between edge crossings, and fillRect uses the same path.
 * Ellipses and thick lines test the pixels of a bounding box clipped to the mask. The points from
 * arc can form part of a polygon's outline.
 */
#include "content/pictures/shapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kv9::pictures {

void fillPolygon(Mask& mask, std::span<const Point> points, bool on) {
  if (points.size() < 3) return;
  std::vector<double> crossings;
  for (int y = 0; y < mask.height(); ++y) {
    const double cy = y + 0.5;
    crossings.clear();
    for (size_t i = 0; i < points.size(); ++i) {
      Point a = points[i], b = points[(i + 1) % points.size()];
      // One end counts as inclusive, the other not, so a corner exactly on the centre line is not
      // counted twice. Horizontal edges never match, which also keeps the division below from
      // dividing by zero.
      if ((a.y <= cy && b.y > cy) || (b.y <= cy && a.y > cy))
        crossings.push_back(a.x + (cy - a.y) * (b.x - a.x) / (b.y - a.y));
    }
    std::sort(crossings.begin(), crossings.end());
    for (size_t i = 0; i + 1 < crossings.size(); i += 2) {
      // Crossings at 2.0 and 7.0 fill pixels 2 to 6. A centre exactly on the left crossing is in,
      // one on the right is out, so figures sharing an edge do not overlap.
      int x1 = static_cast<int>(std::ceil(crossings[i] - 0.5));
      int x2 = static_cast<int>(std::ceil(crossings[i + 1] - 0.5)) - 1;
      x1 = std::max(x1, 0);
      x2 = std::min(x2, mask.width() - 1);
      for (int x = x1; x <= x2; ++x) mask.set(x, y, on);
    }
  }
}

void fillEllipse(Mask& mask, double cx, double cy, double rx, double ry, bool on) {
  if (rx <= 0 || ry <= 0) return;
  int y1 = std::max(0, static_cast<int>(std::floor(cy - ry)));
  int y2 = std::min(mask.height() - 1, static_cast<int>(std::ceil(cy + ry)));
  int x1 = std::max(0, static_cast<int>(std::floor(cx - rx)));
  int x2 = std::min(mask.width() - 1, static_cast<int>(std::ceil(cx + rx)));
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) {
      double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
      if (dx * dx + dy * dy <= 1.0) mask.set(x, y, on);
    }
}

void fillThickLine(Mask& mask, Point a, Point b, double radius, bool on) {
  int x1 = std::max(0, static_cast<int>(std::floor(std::min(a.x, b.x) - radius)));
  int x2 = std::min(mask.width() - 1, static_cast<int>(std::ceil(std::max(a.x, b.x) + radius)));
  int y1 = std::max(0, static_cast<int>(std::floor(std::min(a.y, b.y) - radius)));
  int y2 = std::min(mask.height() - 1, static_cast<int>(std::ceil(std::max(a.y, b.y) + radius)));
  const double dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) {
      double px = x + 0.5 - a.x, py = y + 0.5 - a.y;
      // t is the nearest point's place along the line, 0 at a and 1 at b. Clamping it gives the
      // round ends; when a equals b it stays 0 and the figure is a disc.
      double t = len2 > 0 ? std::clamp((px * dx + py * dy) / len2, 0.0, 1.0) : 0.0;
      double ex = px - t * dx, ey = py - t * dy;
      if (ex * ex + ey * ey <= radius * radius) mask.set(x, y, on);
    }
}

void fillRect(Mask& mask, double x1, double y1, double x2, double y2, bool on) {
  const Point corners[] = {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}};
  fillPolygon(mask, corners, on);
}

std::vector<Point> arc(double cx, double cy, double rx, double ry, double fromDeg, double toDeg, int steps) {
  std::vector<Point> points;
  // At least one step avoids dividing by zero; the result has steps + 1 points, both ends
  // included.
  steps = std::max(steps, 1);
  for (int i = 0; i <= steps; ++i) {
    double a = (fromDeg + (toDeg - fromDeg) * i / steps) * std::numbers::pi / 180.0;
    points.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
  }
  return points;
}

}  // namespace kv9::pictures
