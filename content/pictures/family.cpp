/*
 * Fills a run of palette entries with a colour ramp and picks entries from it by shade.
 */
#include "content/pictures/family.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/pictures/dither.h"

namespace kv9::pictures {

void setRamp(Palette& palette, Family family, std::initializer_list<Rgb> stops) {
  const std::vector<Rgb> s(stops);
  if (s.empty()) return;
  for (int i = 0; i < family.count; ++i) {
    if (s.size() == 1 || family.count == 1) {
      palette.set(family.first + i, s.front());
      continue;
    }
    double t = double(i) / (family.count - 1) * double(s.size() - 1);
    // The cap keeps k + 1 valid at the last entry: with 5 stops t reaches 4, k stays 3 and the mix
    // is wholly stop 4. Entry 13 of 27 gives t = 2, exactly the middle stop.
    size_t k = std::min(static_cast<size_t>(t), s.size() - 2);
    palette.set(family.first + i, mix(s[k], s[k + 1], t - double(k)));
  }
}

int shade(Family family, double t, int x, int y) {
  if (!(t > 0)) return family.first;  // also catches NaN
  if (t >= 1) return family.last();
  double pos = t * (family.count - 1);
  int lower = static_cast<int>(std::floor(pos));
  return family.first + lower + (pos - lower > bayer(x, y) ? 1 : 0);
}

}  // namespace kv9::pictures
