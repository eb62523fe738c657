/*
 * Moves and draws the glyphs of the closing line through state shared with the frame loop.
 * StartParticles sets that state up and has to run first. Each frame UpdateParticle then advances
 * a position together with its orbit parameter, and DrawGlyphParticle turns a position into
 * pixels, for erasing as well as drawing.
 */
#include "intro/scenes/glyph_particles.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "content/builtin/font8x8.h"
#include "content/builtin/particle_text.h"
#include "intro/scenes/rotation_tables.h"
#include "intro/video/pixels.h"

namespace kv9::intro::scenes {

std::array<uint8_t, 256> ParticleTextSlot{};
std::array<GlyphParticle, kParticleCount> Particles{}, ParticlesTwoFramesAgo{};
std::array<double, kParticleCount> ParticleOrbit{};

namespace {

constexpr int16_t kStartX = 315, kStartSpacing = 10, kTopY = 10;
constexpr int16_t kSlideStep = 2;  // pixels per frame along the top
constexpr double kApproaching = 0.2, kOrbitStep = 0.12, kRevolution = 36.0;
constexpr int16_t kCentreX = 160, kCentreY = 100, kHalfAxisX = 105, kHalfAxisY = 90;
constexpr int kScreenWidth = 320, kScreenHeight = 200;

}  // namespace

void StartParticles() {
  ParticleTextSlot.fill(0);
  // Byte 0 holds the length, so at most 255 characters fit.
  const size_t length = std::min<size_t>(content::ParticleText.size(), ParticleTextSlot.size() - 1);
  ParticleTextSlot[0] = static_cast<uint8_t>(length);
  std::copy_n(content::ParticleText.begin(), length, ParticleTextSlot.begin() + 1);

  for (int i = 1; i <= kParticleCount; ++i) {
    Particles[i - 1] = {static_cast<int16_t>(kStartX + kStartSpacing * i), kTopY, 0};
    ParticleOrbit[i - 1] = kApproaching;
  }
  ParticlesTwoFramesAgo = Particles;
}

// The orbit parameter is 0.2 exactly until the particle first reaches
// x ≤ 160; from then on it only grows.
void UpdateParticle(GlyphParticle& p, double& orbit) {
  // The second test keeps a particle circling when the ellipse carries it right of x = 160: its
  // parameter is 0.32 after one orbit frame.
  if (p.x <= kCentreX || orbit > 0.25) {
    if (orbit < kRevolution) {
      const double t = orbit * std::numbers::pi / 18.0;
      p.x = static_cast<int16_t>(kCentreX - std::lround(kHalfAxisX * std::sin(t)));
      p.y = static_cast<int16_t>(kCentreY - std::lround(kHalfAxisY * std::cos(t)));
      // Stays in 0-35: parameter 0.2 rounds to 0 and gives 36 % 36 = 0, while 9 gives 27.
      p.a = static_cast<int16_t>((kRotationAngles - std::lround(orbit)) % kRotationAngles);
      orbit += kOrbitStep;
    } else {
      // The parameter stays at 36 or more, so this branch repeats and x continues from where the
      // orbit ended.
      p.a = 0;
      p.y = kTopY;
      p.x = static_cast<int16_t>(p.x - kSlideStep);
    }
  } else {
    p.x = static_cast<int16_t>(p.x - kSlideStep);
  }
}

void DrawGlyphParticle(int16_t x, int16_t y, int16_t a, uint8_t ch, uint8_t colour) {
  const auto& turn = RotationTables[static_cast<size_t>(a)];
  for (int r = 0; r < kGlyphSize; ++r) {
    const uint8_t bits = content::Font8x8[ch * 8u + static_cast<size_t>(r)];
    for (int c = 0; c < kGlyphSize; ++c) {
      if ((bits & (0x80 >> c)) == 0) continue;
      const int px = x + turn[c][r].dx, py = y + turn[c][r].dy;
      // Tested as signed ints, since a negative coordinate would become a large one in the cast
      // below.
      if (px < 0 || px >= kScreenWidth || py < 0 || py >= kScreenHeight) continue;
      video::PutPixelX(static_cast<uint16_t>(px), static_cast<uint16_t>(py), colour);
    }
  }
}

}  // namespace kv9::intro::scenes
