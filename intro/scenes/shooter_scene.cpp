// Scene 2, the credits shooter: a ship over scrolling stars shoots at the
// credit lines drifting down, with digitised shot and explosion sounds,
// until the last line has passed, the ship has flown off and the palette
// has faded to black, or a key is pressed.

#include "intro/scenes/scenes.h"
#include "intro/scenes/shooter.h"
#include "intro/scenes/shooter_state.h"
#include "intro/sequence/keys.h"
#include "intro/sound/sample_playback.h"
#include "intro/video/modes.h"
#include "platform/rtl/random.h"

namespace kv9::intro::scenes {
namespace {

constexpr int16_t kShipStartX = 100, kShipStartY = 120;
constexpr int16_t kFullLevel = 63;

}  // namespace

void ShooterScene() {
  video::EnterModeX();
  rtl::randomize();

  DrawStarBackground();
  ShipX = kShipStartX;
  ShipY = kShipStartY;
  video::DrawPage = 0;
  ScrollOffset = 0;
  ShotColumns = {};

  PrepareCreditLines();
  LoadSpritesAndSamples();

  FadeLevel = kFullLevel;
  KeySeen = false;
  do {
    ShooterFrame();
  } while (!KeySeen && FadeLevel > 0);

  if (sound::BlasterFound) sound::ShutdownBlaster();
  ReleaseSpritesAndSamples();
  ConsumeWaitingKey();
  video::SetVideoMode(0x03);
}

}  // namespace kv9::intro::scenes
