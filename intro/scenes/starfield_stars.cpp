/*
 * Holds the start table and the integer arithmetic that projects a star, tests the resulting point
 * against window and screen, and gives a star a new random place.
 */
#include "intro/scenes/starfield_stars.h"

#include "platform/rtl/random.h"

namespace kv9::intro::scenes {

const StarfieldStars StarTable = {{
    {0, 20, 20},     {70, 30, 40},    {55, 122, 31},   {-40, -30, -10}, {2, 32, 100},    {-32, -10, 30},
    {0, -20, -20},   {-75, 30, 14},   {75, 22, 32},    {-22, 37, 32},   {67, -67, 2},    {-55, -34, 30},
    {-32, 32, 0},    {45, 77, 50},    {-32, 49, 49},   {-12, 78, 12},   {-80, 34, 32},   {-80, 72, 40},
    {46, 28, 24},    {54, -89, 20},   {-140, 32, -20}, {152, -42, 20},  {-156, 78, -12}, {107, 55, 57},
    {-100, 23, 43},  {120, 56, -8},   {-134, 35, -18}, {155, 8, -45},   {-154, 46, -23}, {142, -45, 13},
    {-140, 78, 24},  {-90, 90, 78},   {32, 80, -42},   {135, -65, 56},  {-89, 24, 4},    {127, 25, 30},
    {67, 56, 25},    {-100, 78, 43},  {101, 78, 32},   {32, 56, 80},    {-32, 40, 1},    {111, 77, -44},
    {-67, 23, 10},   {66, 55, 44},    {155, 33, 6},
}};

// For {70, 30, 40} the depth is 460: 34920 / 460 gives 75 and 14920 / 460 gives 32, so the point
// is (235, 43).
ScreenPoint ProjectStar(const Star3D& star) {
  const int32_t z = star.z == 500 ? 501 : star.z;
  const int32_t depth = 500 - z;
  return ScreenPoint{(500 * star.x - 2 * z) / depth + 160, 75 - (500 * star.y - 2 * z) / depth};
}

bool InStarWindow(ScreenPoint p) { return p.x >= 0 && p.x <= 319 && p.y >= 20 && p.y <= 100; }

bool OnScreen13(ScreenPoint p) { return p.x >= 0 && p.x <= 319 && p.y >= 0 && p.y <= 199; }

// Gives x -159 to 150, y -99 to 100 and z -89 to 0. The place may project outside the window, as y
// = -99 does; the next DrawStar then places the star again.
void PlaceStarAnew(Star3D& star) {
  star.x = static_cast<int16_t>(150 - static_cast<int32_t>(rtl::random(310)));
  star.y = static_cast<int16_t>(100 - static_cast<int32_t>(rtl::random(200)));
  star.z = static_cast<int16_t>(-static_cast<int32_t>(rtl::random(90)));
}

}  // namespace kv9::intro::scenes
