// Scene 5 until its effects are built: its mode changes only. It consumes a
// waiting key as the scene's start does, enters the unchained mode and
// leaves in BIOS mode 3.

#include "intro/scenes/scenes.h"
#include "intro/sequence/keys.h"
#include "intro/video/modes.h"

namespace kv9::intro::scenes {

void ParticleScene() {
  ConsumeWaitingKey();
  video::EnterModeX();
  video::SetVideoMode(0x03);
}

}  // namespace kv9::intro::scenes
