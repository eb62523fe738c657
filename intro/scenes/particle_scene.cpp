// Scene 5: the characters of the closing line orbit the screen centre over
// kv9demo.end, then the finished picture stays until a key.

#include "intro/pictures/pictures.h"
#include "intro/scenes/glyph_particles.h"
#include "intro/scenes/rotation_tables.h"
#include "intro/scenes/scenes.h"
#include "intro/sequence/keys.h"
#include "intro/video/modes.h"

namespace kv9::intro::scenes {

void ParticleScene() {
  ConsumeWaitingKey();
  BuildRotationTables();
  StartParticles();
  video::EnterModeX();
  // The same picture on both pages the particles are drawn on.
  pictures::LoadGifToPage("kv9demo.end", 0, 0);
  pictures::LoadGifToPage("kv9demo.end", 0, video::kPageSize);
  ParticleRun();
  // Waits when the particles ran out by themselves; else takes the key that
  // ended them.
  TakeKey();
  video::SetVideoMode(0x03);
}

}  // namespace kv9::intro::scenes
