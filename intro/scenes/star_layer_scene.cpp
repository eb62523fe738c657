#include "intro/pictures/pictures.h"
#include "intro/scenes/scenes.h"
#include "intro/scenes/star_layers.h"
#include "intro/sequence/keys.h"
#include "intro/video/video.h"

namespace kv9::intro::scenes {

using pictures::LoadIffPicture;
using video::WaitRetrace;

namespace {
constexpr int kLastFrame = 3000;
}

// 2999 frames undisturbed; a key ends the scene after the step it came in.
void StarLayerScene() {
  StarLayers layers = CreateStarLayers();
  LoadIffPicture("kv9demo.000", true, true);
  PlaceStars(layers);
  int counter = 1;
  do {
    ++counter;
    WaitRetrace();
    StarLayerStep(layers);
  } while (!KeyWaiting() && counter < kLastFrame);
  ConsumeWaitingKey();
}

}  // namespace kv9::intro::scenes
