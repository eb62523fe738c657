#include "intro/intro_main.h"

#include "intro/scenes/scenes.h"
#include "intro/sequence/video_start.h"
#include "intro/sound/sample_playback.h"
#include "intro/video/block_slots.h"
#include "intro/video/modes.h"
#include "platform/crt/crt.h"

namespace kv9::intro {

void RunIntro() {
  // Start-up: the run-time library is running; the keyboard layer, the
  // empty block slots, the first draw page and no sample playing. No
  // hardware is touched before the video start.
  crt::init();
  video::ResetBlockSlots();
  video::DrawPage = 0;
  sound::SampleIdle = false;

  IntroVideoStart();
  scenes::StarLayerScene();
  TextMode3();
  scenes::ShooterScene();  // its own unchained mode, ends in BIOS mode 3
  TextMode3();
  IntroVideoStart();
  scenes::StarfieldScene();
  TextMode3();
  IntroVideoStart();
  scenes::GreetingsScene();
  TextMode3();
  scenes::ParticleScene();  // its own unchained mode, ends in BIOS mode 3
  IntroExit();
}

}  // namespace kv9::intro
