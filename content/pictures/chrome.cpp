/*
 * Paints a mask as chrome lettering in layers from back to front: shadow, outline, then the
 * letters pixel by pixel. Relief decides whether a letter pixel belongs to the flat face or to the
 * bevel.
 */
#include "content/pictures/chrome.h"

#include "content/pictures/dither.h"
#include "content/pictures/paint.h"
#include "content/pictures/relief.h"

namespace kv9::pictures {

void paintChrome(Canvas& canvas, const Mask& mask, int ox, int oy, const ChromeStyle& style) {
  const int w = style.outline >= 0 ? style.outlineWidth : 0;
  if (style.shadow >= 0) {
    // The shadow is cast by the outlined shape, so it grows with the outline.
    Mask shade = w > 0 ? mask.dilated(w) : mask;
    paintMask(canvas, shade, ox + style.shadowDx, oy + style.shadowDy, style.shadow);
  }
  if (style.outline >= 0) paintMask(canvas, mask.dilated(w), ox, oy, style.outline);

  const Relief relief(mask, style.bevel, style.roundedBevel);
  const double h = mask.height() > 1 ? mask.height() - 1 : 1;
  for (int y = 0; y < mask.height(); ++y)
    for (int x = 0; x < mask.width(); ++x) {
      if (!mask.at(x, y)) continue;
      const int cx = ox + x, cy = oy + y;
      int colour;
      if (relief.onFace(x, y)) {
        const double s = y / h;
        // Each part runs through its whole ramp: with the horizon at 0.55, s = 0.25 lies about
        // 0.45 of the way down the sky.
        colour = s < style.horizon ? dither(style.sky, s / style.horizon, cx, cy)
                                   : dither(style.ground, (s - style.horizon) / (1.0 - style.horizon), cx, cy);
      } else {
        colour = dither(style.rim, relief.light(x, y), cx, cy);
      }
      canvas.set(cx, cy, colour);
    }
}

}  // namespace kv9::pictures
