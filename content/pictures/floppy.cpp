/*
 * Draws a diskette from back to front, so that later parts cover earlier ones: body, shutter,
 * window, label, title and slot. Positions are mostly fractions of the size cut down to whole
 * pixels, while gaps, borders and the title keep fixed pixel sizes. The style's spans are only
 * viewed, so their arrays must outlive the call.
 */
#include "content/pictures/floppy.h"

#include <cmath>

#include "content/pictures/caption_font.h"
#include "content/pictures/dither.h"
#include "content/pictures/paint.h"
#include "content/pictures/shapes.h"

namespace kv9::pictures {

void drawFloppy(Canvas& canvas, int x, int y, int size, const FloppyStyle& style, std::string_view title) {
  const double s = size;
  auto at = [&](double fx, double fy) { return Point{fx * s, fy * s}; };

  // The body, its upper right corner cut off.
  Mask body(size + 1, size + 1);
  const Point outline[] = {at(0, 0), at(0.9, 0), at(1, 0.1), at(1, 1), at(0, 1)};
  fillPolygon(body, outline);
  // The grown shape goes first; the body then covers all but a one-pixel border.
  paintMask(canvas, body.dilated(1), x, y, style.outline);
  paintMask(canvas, body, x, y, [&](int px, int py) {
    // Light falls from the upper left across the plastic.
    double t = 0.85 - 0.5 * ((px - x) + (py - y)) / (2.0 * s);
    return dither(style.body, t, px, py);
  });

  // Shutter: brushed metal with a dark window onto the disk.
  const int sx1 = x + static_cast<int>(0.22 * s), sx2 = x + static_cast<int>(0.72 * s);
  const int sy2 = y + static_cast<int>(0.36 * s);
  shadeRect(canvas, sx1, y, sx2, sy2, style.shutter, [&](int px, int py) {
    // Falls from 0.75 at the left edge to 0.2 at the right, and the sine shifts whole rows by up
    // to 0.1 for the brushed look.
    double t = 0.75 - 0.55 * double(px - sx1) / (sx2 - sx1) + 0.1 * std::sin((py - y) * 1.7);
    return t;
  });
  canvas.vline(sx1 - 1, y, sy2 + 1, style.outline);
  canvas.vline(sx2 + 1, y, sy2 + 1, style.outline);
  canvas.hline(sx1 - 1, sx2 + 1, sy2 + 1, style.outline);
  const int wx1 = x + static_cast<int>(0.5 * s), wx2 = x + static_cast<int>(0.62 * s);
  const int wy1 = y + static_cast<int>(0.06 * s), wy2 = y + static_cast<int>(0.30 * s);
  canvas.fillRect(wx1, wy1, wx2, wy2, style.window);
  // The window's lower and right edges catch the light in the brightest metal; back() needs a
  // shutter ramp with at least one entry.
  canvas.hline(wx1, wx2, wy2 + 1, style.shutter.back());
  canvas.vline(wx2 + 1, wy1, wy2 + 1, style.shutter.back());

  // Label with ruled lines and the title.
  const int lx1 = x + static_cast<int>(0.1 * s), lx2 = x + static_cast<int>(0.9 * s);
  const int ly1 = y + static_cast<int>(0.45 * s), ly2 = y + static_cast<int>(s) - 1;
  canvas.fillRect(lx1, ly1, lx2, ly2, style.label);
  canvas.frameRect(lx1 - 1, ly1 - 1, lx2 + 1, ly2, style.outline);
  // The first line lies 22 rows down, clear of the title, whose 16-row cell starts at row 4. A
  // small label gets no lines: at size 34 it spans rows 15 to 33, and 15 + 22 is already past its
  // end.
  for (int ly = ly1 + 22; ly < ly2 - 2; ly += 10) canvas.hline(lx1 + 3, lx2 - 3, ly, style.labelLines);
  // The font does not scale with the diskette, so the caller must choose a title that fits the
  // label's width.
  if (!title.empty()) drawTextCentred(canvas, (lx1 + lx2) / 2, ly1 + 4, title, style.labelInk);

  // Write-protect slot in the lower corner.
  const int px1 = x + static_cast<int>(0.02 * s) + 2, py1 = y + static_cast<int>(0.86 * s);
  canvas.fillRect(px1, py1, px1 + static_cast<int>(0.05 * s), py1 + static_cast<int>(0.08 * s), style.window);
}

}  // namespace kv9::pictures
