/*
 * Builds the shooter's two data files in memory, one-colour sprites plus a computed palette and
 * constant-level samples, and writes them for the test; WriteShooterFiles must come before
 * RunLoaded, which loads them ahead of the piece.
 */
#include "intro/scenes/tests/shooter_fixture.h"

#include "intro/scenes/shooter.h"
#include "intro/sound/blaster_state.h"
#include "intro/video/modes.h"
#include "platform/formats/samples_format.h"
#include "platform/formats/sprites_format.h"

namespace kv9::intro::scenes::testing {
namespace {

// One colour: the same bytes in any layout.
void PutSprite(std::vector<uint8_t>& out, const SpriteSpec& s) {
  formats::appendSpriteRecord(out, {s.width, s.height}, std::vector<uint8_t>(size_t{s.width} * s.height, s.colour));
}

}  // namespace

// Modulo 64 keeps each component within the DAC's 6 bits: entry 200 gives 8, 55 and 24.
uint8_t PaletteValue(int entry, int component) {
  switch (component) {
    case 0: return static_cast<uint8_t>(entry % 64);
    case 1: return static_cast<uint8_t>(63 - entry % 64);
    default: return static_cast<uint8_t>((3 * entry) % 64);
  }
}

// Sprite records come first in fixed order, then 768 palette bytes, three per entry, with no
// header between.
std::vector<uint8_t> ShooterFiles::SpritesFile() const {
  std::vector<uint8_t> out;
  PutSprite(out, ship);
  PutSprite(out, shot);
  for (const SpriteSpec& e : explosions) PutSprite(out, e);
  for (int c = 0; c < 256; ++c) {
    for (int k = 0; k < 3; ++k) out.push_back(PaletteValue(c, k));
  }
  return out;
}

// Order matters: the tests find shot, explosion and closing sound at Samples[0], [1] and [2].
std::vector<uint8_t> ShooterFiles::SamplesFile() const {
  std::vector<uint8_t> out;
  for (const std::vector<int8_t>& s : samples) formats::appendSampleRecord(out, s);
  return out;
}

// The Blaster state is global and would otherwise carry over from the previous test.
ShooterFixture::ShooterFixture() { sound::ResetBlasterState(); }

void ShooterFixture::WriteShooterFiles(const ShooterFiles& files) {
  WriteFile("sprites.dat", files.SpritesFile());
  WriteFile("samples.dat", files.SamplesFile());
}

std::optional<int> ShooterFixture::RunLoaded(const std::function<void()>& piece, const std::string& script) {
  return RunIntroPiece(
      [&] {
        video::EnterModeX();
        LoadSpritesAndSamples();
        piece();
      },
      script);
}

}  // namespace kv9::intro::scenes::testing
