#pragma once
// Filled figures drawn into masks: polygons, ellipses and thick lines.
// Pixel (x, y) belongs to a figure when its centre (x + 0.5, y + 0.5) does.

#include <span>
#include <vector>

#include "content/pictures/mask.h"

namespace kv9::pictures {

struct Point {
  double x = 0, y = 0;
};

// Even-odd rule, so a polygon may carry holes as further closed loops.
void fillPolygon(Mask& mask, std::span<const Point> points, bool on = true);
void fillEllipse(Mask& mask, double cx, double cy, double rx, double ry, bool on = true);
// A line of the given thickness with round ends.
void fillThickLine(Mask& mask, Point a, Point b, double radius, bool on = true);
void fillRect(Mask& mask, double x1, double y1, double x2, double y2, bool on = true);

// Points on an elliptic arc, angles in degrees (0 = right, 90 = down).
std::vector<Point> arc(double cx, double cy, double rx, double ry, double fromDeg, double toDeg, int steps);

}  // namespace kv9::pictures
