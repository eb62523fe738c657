/*
 * Fills the shared table that DrawGlyphParticle indexes by angle, column and row, so it must run
 * before any particle is drawn.
 */
#include "intro/scenes/rotation_tables.h"

#include <cmath>
#include <numbers>

namespace kv9::intro::scenes {

RotationTableValues RotationTables{};

void BuildRotationTables() {
  for (int a = 0; a < kRotationAngles; ++a) {
    // At a = 27 this is 90°, so column 7 of row 0 lands at (0, −7), straight above the reference
    // point.
    const double theta = (kRotationAngles - a) * std::numbers::pi / 18.0;
    const double C = std::cos(theta), S = std::sin(theta);
    for (int c = 0; c < kGlyphSize; ++c) {
      for (int r = 0; r < kGlyphSize; ++r) {
        // At most 7·√2 < 10 away: always within a signed byte.
        RotationTables[a][c][r] = {static_cast<int8_t>(std::lround(c * C + r * S)),
                                   static_cast<int8_t>(std::lround(r * C - c * S))};
      }
    }
  }
}

}  // namespace kv9::intro::scenes
