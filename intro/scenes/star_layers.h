#pragma once
// Scene 1's star layers: five layers of single-pixel stars drift leftwards
// at five speeds, each star shown only on pixels of colour 0, so the stars
// seem to pass behind the picture.

#include <array>
#include <cstdint>
#include <vector>

namespace kv9::intro::scenes {

struct LayerStar {
  int16_t x = 0;
  int16_t y = 0;
  uint8_t under = 0;    // the colour index the star's pixel covers
  bool hidden = false;  // its search found no pixel yet: nothing drawn, nothing to restore
};

struct StarLayer {
  int16_t speed = 0;  // pixels per frame
  uint8_t colour = 0;
  std::vector<LayerStar> stars;
};

struct StarLayers {
  int16_t xmin = 0, ymin = 0, xmax = 319, ymax = 199;
  std::array<StarLayer, 5> layers;
};

// A star gives up its search for a free pixel after this many pixel tests
// in one placement or one step (two screen widths); it then stays hidden
// and goes on searching in the next step. A picture without colour 0 thus
// shows no stars and costs a bounded time per frame.
inline constexpr int kStarSearchLimit = 640;

// Layer i (1-5): 10·i stars of speed i, colour 15.
StarLayers CreateStarLayers();
// Random places that are not the layer's colour; then each star takes the
// colour it covers and is drawn.
void PlaceStars(StarLayers& layers);
// Once per frame: every star restores its pixel, moves left to the next
// pixel of colour 0 (restarting at the right edge on a random row when it
// reaches the left edge) and is drawn there.
void StarLayerStep(StarLayers& layers);

}  // namespace kv9::intro::scenes
