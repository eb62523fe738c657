// Scene 1 until its effects are built: the mode 13h the sequence set
// stays on the screen and the scene ends at once, leaving a waiting key for
// the next scene.

#include "intro/scenes/scenes.h"

namespace kv9::intro::scenes {

void StarLayerScene() {}

}  // namespace kv9::intro::scenes
