// The credits shooter's sprites.dat and samples.dat on any contents: the
// first two input bytes are the length of sprites.dat (little-endian, cut
// to what there is), the rest is samples.dat. Both are loaded as the scene
// loads them, every sprite is drawn at the screen's corners, and all of it
// given back.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

#include "fuzz/fuzz_pc.h"
#include "intro/scenes/shooter.h"
#include "intro/scenes/shooter_state.h"
#include "intro/sound/blaster_state.h"
#include "intro/video/modes.h"
#include "intro/video/planar_sprite.h"

namespace {

void DrawAtCorners(const kv9::intro::video::PlanarSprite& sprite) {
  using kv9::intro::video::DrawSprite;
  DrawSprite(0, -10, -10, sprite);
  DrawSprite(0, 300, 190, sprite);
  DrawSprite(0, 0, 0, sprite);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kv9;
  using namespace kv9::intro::scenes;
  if (size < 2) return -1;
  const std::span<const uint8_t> input(data + 2, size - 2);
  const size_t spritesSize = std::min<size_t>(data[0] | (data[1] << 8), input.size());
  fuzz::WriteDataFile("SPRITES.DAT", input.first(spritesSize));
  fuzz::WriteDataFile("SAMPLES.DAT", input.subspan(spritesSize));
  intro::sound::ResetBlasterState();
  fuzz::RunOnPc(pc::MachineProfile{}, [] {
    intro::video::EnterModeX();
    LoadSpritesAndSamples();
    DrawAtCorners(ShipSprite);
    DrawAtCorners(ShotSprite);
    for (const intro::video::PlanarSprite& explosion : ExplosionSprites) DrawAtCorners(explosion);
    ReleaseSpritesAndSamples();
  });
  return 0;
}
