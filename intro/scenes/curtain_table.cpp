/*
 * Derives each band edge from its index alone; CurtainDrop uses only the first 198.
 */
#include "intro/scenes/curtain_table.h"

#include <cmath>

namespace kv9::intro::scenes {

CurtainTableValues CurtainTable() {
  CurtainTableValues t{};
  for (int i = 0; i < static_cast<int>(t.size()); ++i) {
    const int h = i / 2;
    // For i = 0 this is 84 + 0 + 100 = 184.
    t[i] = static_cast<int16_t>(std::lround((100 - h) * std::sin(i + 1.0)) + i + 100 - h);
  }
  return t;
}

}  // namespace kv9::intro::scenes
