// Scene 5's frame loop. The two pages both hold the picture; each frame
// draws on the page not shown, so it erases there what it drew two frames
// before. The erase paints colour 0: the picture under a glyph's path is
// not restored.

#include "intro/scenes/glyph_particles.h"
#include "intro/sequence/keys.h"
#include "intro/video/modes.h"

namespace kv9::intro::scenes {
namespace {

constexpr uint8_t kEraseColour = 0, kGlyphColour = 2;
constexpr int16_t kGoneX = -10;  // a particle left of this has left the screen

void DrawParticles(const std::array<GlyphParticle, kParticleCount>& positions, uint8_t colour) {
  for (int i = 1; i <= kParticleCount; ++i) {
    const GlyphParticle& p = positions[i - 1];
    DrawGlyphParticle(p.x, p.y, p.a, ParticleTextSlot[i], colour);
  }
}

}  // namespace

void ParticleRun() {
  // The particle of the text's last character (the length byte of the slot).
  const int last = ParticleTextSlot[0];
  bool done = false;
  do {
    video::DrawPage = static_cast<uint16_t>(1 - video::DrawPage);
    DrawParticles(ParticlesTwoFramesAgo, kEraseColour);
    ParticlesTwoFramesAgo = Particles;
    for (int i = 0; i < kParticleCount; ++i) UpdateParticle(Particles[i], ParticleOrbit[i]);
    DrawParticles(Particles, kGlyphColour);
    // The start address written in the retrace is taken for the next
    // displayed frame, so the next frame's drawing is off the screen.
    video::WaitRetrace();
    video::ShowPage(video::DrawPage);
    done = KeyWaiting() || (last >= 1 && Particles[last - 1].x < kGoneX);
  } while (!done);
}

}  // namespace kv9::intro::scenes
