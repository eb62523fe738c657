#pragma once
// Palette families for 256-colour pictures: a run of palette entries holding
// one ramp from dark to light, shaded by ordered dithering along it.

#include <initializer_list>

#include "content/pictures/palette.h"

namespace kv9::pictures {

struct Family {
  int first = 0, count = 1;
  bool contains(int index) const { return index >= first && index < first + count; }
  int last() const { return first + count - 1; }
};

// Fills the family's entries with a ramp through the given colours, evenly spaced.
void setRamp(Palette& palette, Family family, std::initializer_list<Rgb> stops);
// The entry for shade t (0 dark, 1 light) at (x, y), dithered between neighbours.
int shade(Family family, double t, int x, int y);

}  // namespace kv9::pictures
