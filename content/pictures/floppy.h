#pragma once
// A 3.5-inch diskette seen from the front: shaded body, metal shutter with
// its window, and a paper label with a handwritten-looking title.

#include <cstdint>
#include <span>
#include <string_view>

#include "content/pictures/canvas.h"

namespace kv9::pictures {

struct FloppyStyle {
  std::span<const uint8_t> body;     // plastic, dark to light
  std::span<const uint8_t> shutter;  // metal, dark to light
  int outline = 0;
  int window = 0;  // the dark disk surface behind the shutter's window
  int label = 15;
  int labelLines = 7;
  int labelInk = 1;
};

// Draws the diskette with its top-left corner at (x, y), `size` pixels square.
void drawFloppy(Canvas& canvas, int x, int y, int size, const FloppyStyle& style, std::string_view title);

}  // namespace kv9::pictures
