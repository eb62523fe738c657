#pragma once
// The scene-3 starfield's stars and their perspective: 45 points flying
// towards the viewer, projected with integer arithmetic into the star
// window (rows 20-100) of the picture.

#include <array>
#include <cstdint>

namespace kv9::intro::scenes {

struct Star3D {
  int16_t x = 0;
  int16_t y = 0;
  int16_t z = 0;  // grows towards the viewer, who stands at z = 500
};

inline constexpr int kStarCount = 45;
using StarfieldStars = std::array<Star3D, kStarCount>;

// The start positions, copied into the working stars when scene 3 begins.
extern const StarfieldStars StarTable;

struct ScreenPoint {
  int32_t x = 0;
  int32_t y = 0;
  friend bool operator==(const ScreenPoint&, const ScreenPoint&) = default;
};

// sx = (500·x − 2·z) div (500 − z) + 160, sy = 75 − (500·y − 2·z) div (500 − z),
// truncating towards zero. A star at the viewer's own depth (z = 500) is
// taken as one step behind it, so the division never divides by zero.
ScreenPoint ProjectStar(const Star3D& star);

// The window the stars fly in: columns 0-319, rows 20-100, bounds included.
bool InStarWindow(ScreenPoint p);
bool OnScreen13(ScreenPoint p);

// A star that has left the window starts again at a random place far off:
// x 150 − Random(310), y 100 − Random(200), z −Random(90).
void PlaceStarAnew(Star3D& star);

}  // namespace kv9::intro::scenes
