#pragma once
// Scene 5's particles: the characters of the closing line fly in from the
// right along the top of the screen, one after another, each runs once
// round an ellipse about the screen centre with its glyph turning as it
// goes, and leaves to the left. Unchained mode, two pages over the picture.

#include <array>
#include <cstdint>

namespace kv9::intro::scenes {

inline constexpr int kParticleCount = 105;  // one per byte 1-105 of the text slot

struct GlyphParticle {
  int16_t x = 0, y = 0;  // pixels, the glyph's reference point
  int16_t a = 0;         // angle index 0-35 (RotationTables)
};

// The closing line as a short string in its 256-byte slot: byte 0 the
// length (104), the characters from byte 1, zeros after them.
extern std::array<uint8_t, 256> ParticleTextSlot;
// [0] is particle 1. The positions drawn this frame, the positions drawn
// two frames ago on the page being drawn now, and the orbit parameter
// (0.2 while approaching, + 0.12 per orbit frame, one revolution up to 36).
extern std::array<GlyphParticle, kParticleCount> Particles, ParticlesTwoFramesAgo;
extern std::array<double, kParticleCount> ParticleOrbit;

// The text into its slot; particle i at x = 315 + 10·i, y = 10, upright,
// orbit parameter 0.2; the two-frames-ago copy the same.
void StartParticles();
// One frame's move: along y = 10 by 2 pixels to the left until x ≤ 160,
// then one revolution round the ellipse (half-axes 105 and 90 about
// (160, 100), from the top, first to the left), then on to the left.
void UpdateParticle(GlyphParticle& p, double& orbit);
// The glyph of `ch` in Font8x8 turned by angle index a with its reference
// point at (x, y), a pixel of `colour` on DrawPage for every set bit;
// pixels off the 320×200 screen are skipped.
void DrawGlyphParticle(int16_t x, int16_t y, int16_t a, uint8_t ch, uint8_t colour);
// Frames until a key is waiting or the particle of the text's last
// character is left of x = −10: each erases on the page to draw what it
// drew there two frames before (colour 0), moves the particles, draws them
// (colour 2) and shows that page after the retrace.
void ParticleRun();

}  // namespace kv9::intro::scenes
