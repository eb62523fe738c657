#pragma once
// Chrome lettering: a face that mirrors a sky above a horizon and the ground
// below it, a bevelled rim lit from the upper left, an outline and a shadow.

#include <cstdint>
#include <span>

#include "content/pictures/canvas.h"
#include "content/pictures/mask.h"

namespace kv9::pictures {

struct ChromeStyle {
  std::span<const uint8_t> sky;     // face above the horizon, top first
  std::span<const uint8_t> ground;  // face below the horizon, horizon first
  std::span<const uint8_t> rim;     // bevel, darkest (facing away) first
  double horizon = 0.55;            // as a fraction of the mask's height
  double bevel = 3.0;
  bool roundedBevel = false;
  int outline = -1;  // colour of the outline around the letters, if any
  int outlineWidth = 1;
  int shadow = -1;  // colour of the drop shadow, if any
  int shadowDx = 3, shadowDy = 3;
};

void paintChrome(Canvas& canvas, const Mask& mask, int ox, int oy, const ChromeStyle& style);

}  // namespace kv9::pictures
