/*
 * Defines the one instance of the shooter's shared state, with two accessors that guard its shot
 * columns against rows outside them.
 */
#include "intro/scenes/shooter_state.h"

namespace kv9::intro::scenes {

int16_t ShipX = 0, ShipY = 0;
uint16_t ScrollOffset = 0;
std::array<ShotColumn, 2> ShotColumns{};
std::array<CreditLine, kCreditLineCount> Lines{};
std::array<uint8_t, formats::kSpritesPaletteBytes> ShooterPalette{};
int16_t FadeLevel = 0;
bool KeySeen = false;

video::PlanarSprite ShipSprite, ShotSprite;
std::array<video::PlanarSprite, kExplosionSprites> ExplosionSprites;
std::array<Sample, formats::kSampleRecords> Samples;

// The check precedes the cast to size_t, which would turn row -1 into a huge index; off either end
// reads as empty.
int16_t ShotAt(Gun gun, int row) {
  if (row < 0 || row >= kShotRows) return 0;
  return ShotColumns[static_cast<size_t>(gun)][static_cast<size_t>(row)];
}

void SetShot(Gun gun, int row, int16_t x) {
  if (row < 0 || row >= kShotRows) return;
  ShotColumns[static_cast<size_t>(gun)][static_cast<size_t>(row)] = x;
}

}  // namespace kv9::intro::scenes
