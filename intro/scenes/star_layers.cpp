#include "intro/scenes/star_layers.h"

#include "intro/video/video.h"
#include "platform/rtl/random.h"

namespace kv9::intro::scenes {

using video::GetPixel13;
using video::PutPixel13;

namespace {

constexpr uint8_t kLayerColour = 15;

int16_t RandomBetween(int16_t low, int16_t high) {
  return static_cast<int16_t>(low + static_cast<int32_t>(rtl::random(static_cast<uint32_t>(high - low))));
}

// Moves the star left until it covers a pixel of colour 0, restarting at
// the right edge on a random row when it reaches the left edge.
void SearchFreePixel(const StarLayers& l, LayerStar& star, int16_t speed) {
  for (int tests = 0; tests < kStarSearchLimit; ++tests) {
    star.x = static_cast<int16_t>(star.x - speed);
    if (star.x <= l.xmin) {
      star.x = l.xmax;
      star.y = RandomBetween(l.ymin, l.ymax);
    }
    star.under = GetPixel13(star.x, star.y);
    if (star.under == 0) {
      star.hidden = false;
      return;
    }
  }
  star.hidden = true;
}

}  // namespace

StarLayers CreateStarLayers() {
  StarLayers l;
  for (int i = 1; i <= 5; ++i) {
    StarLayer& layer = l.layers[i - 1];
    layer.speed = static_cast<int16_t>(i);
    layer.colour = kLayerColour;
    layer.stars.resize(static_cast<size_t>(10 * i));
  }
  return l;
}

void PlaceStars(StarLayers& l) {
  for (StarLayer& layer : l.layers) {
    for (LayerStar& star : layer.stars) {
      star.hidden = true;
      for (int tests = 0; tests < kStarSearchLimit && star.hidden; ++tests) {
        star.x = RandomBetween(l.xmin, l.xmax);
        star.y = RandomBetween(l.ymin, l.ymax);
        star.hidden = GetPixel13(star.x, star.y) == layer.colour;
      }
    }
  }
  // Two stars placed on one pixel: the second would take the first one's
  // colour as the picture's and leave it behind for good, so it starts
  // hidden instead.
  for (StarLayer& layer : l.layers) {
    for (LayerStar& star : layer.stars) {
      if (star.hidden) continue;
      star.under = GetPixel13(star.x, star.y);
      star.hidden = star.under == layer.colour;
      if (!star.hidden) PutPixel13(star.x, star.y, layer.colour);
    }
  }
}

void StarLayerStep(StarLayers& l) {
  for (StarLayer& layer : l.layers) {
    for (LayerStar& star : layer.stars) {
      if (!star.hidden) PutPixel13(star.x, star.y, star.under);
      SearchFreePixel(l, star, layer.speed);
      if (!star.hidden) PutPixel13(star.x, star.y, layer.colour);
    }
  }
}

}  // namespace kv9::intro::scenes
