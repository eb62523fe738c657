#pragma once
// Bevelled frames: light on the upper and left edges, dark on the lower and
// right ones (or the reverse for a sunken frame), mitred where they meet.

#include "content/pictures/canvas.h"

namespace kv9::pictures {

// A frame `width` pixels wide just inside the rectangle (x1, y1)-(x2, y2).
void bevelBox(Canvas& canvas, int x1, int y1, int x2, int y2, int light, int dark, int width);

}  // namespace kv9::pictures
