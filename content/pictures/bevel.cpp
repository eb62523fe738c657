#include "content/pictures/bevel.h"

namespace kv9::pictures {

void bevelBox(Canvas& canvas, int x1, int y1, int x2, int y2, int light, int dark, int width) {
  for (int i = 0; i < width; ++i) {
    // Ring i: the light part stops one pixel short at the far corners, so
    // the corners split along the diagonal.
    canvas.hline(x1 + i, x2 - i - 1, y1 + i, light);
    canvas.vline(x1 + i, y1 + i, y2 - i - 1, light);
    canvas.hline(x1 + i, x2 - i, y2 - i, dark);
    canvas.vline(x2 - i, y1 + i, y2 - i, dark);
  }
}

}  // namespace kv9::pictures
