#pragma once
// The glyph turn of the orbiting particles, computed before the loop: for
// each of 36 angles (10° apart) and each pixel of an 8×8 glyph, where that
// pixel lands relative to the glyph's reference point.

#include <array>
#include <cstdint>

namespace kv9::intro::scenes {

inline constexpr int kRotationAngles = 36;  // angle index a: the glyph turned by (36 − a)·10°
inline constexpr int kGlyphSize = 8;        // glyph columns and rows

struct RotationOffset {
  int8_t dx = 0, dy = 0;  // pixels from the reference point
};

// [a][c][r]: glyph column c, row r at angle index a.
using RotationTableValues =
    std::array<std::array<std::array<RotationOffset, kGlyphSize>, kGlyphSize>, kRotationAngles>;

extern RotationTableValues RotationTables;

// With θ = (36 − a)·π/18: dx = Round(c·cos θ + r·sin θ), dy = Round(r·cos θ
// − c·sin θ), halves away from zero. Index 0 is the glyph upright.
void BuildRotationTables();

}  // namespace kv9::intro::scenes
