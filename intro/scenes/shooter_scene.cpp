// Scene 2 until its effects are built: its mode changes only. It enters
// the unchained mode, consumes a waiting key as the scene's end does, and
// leaves in BIOS mode 3.

#include "intro/scenes/scenes.h"
#include "intro/sequence/keys.h"
#include "intro/video/modes.h"

namespace kv9::intro::scenes {

void ShooterScene() {
  video::EnterModeX();
  ConsumeWaitingKey();
  video::SetVideoMode(0x03);
}

}  // namespace kv9::intro::scenes
