#pragma once
// Palette families for 256-colour pictures: a run of palette entries holding
// one ramp from dark to light, shaded by ordered dithering along it.

#include <array>
#include <cstddef>
#include <cstdint>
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

// N entries spread evenly over the family, first to last: a ramp for the
// painters that dither between a few palette entries (chrome, reliefs).
template <size_t N>
std::array<uint8_t, N> spreadRamp(Family family) {
  std::array<uint8_t, N> ramp{};
  for (size_t i = 0; i < N; ++i)
    ramp[i] = static_cast<uint8_t>(family.first + (family.count - 1) * static_cast<int>(i) / static_cast<int>(N - 1));
  return ramp;
}

}  // namespace kv9::pictures
