#pragma once
// The steps of the credits shooter scene (ShooterScene in scenes.h runs
// them), in the order one frame calls them.

#include <cstdint>

namespace kv9::intro::scenes {

struct CreditLine;

// The same random dots on pages 2 and 3, four per row, colours 16-31.
void DrawStarBackground();
// Renders the 25 credit lines on page 1, grabs them as sprites and places
// them above the screen.
void PrepareCreditLines();
// Reads sprites.dat (sprites and palette, which goes to the DAC) and
// samples.dat (converted to unsigned), then starts the sound.
void LoadSpritesAndSamples();
// Releases the samples and the sprites.
void ReleaseSpritesAndSamples();

// One frame: shots up, stars down, drawn, the end tested, the ship steered,
// the page shown.
void ShooterFrame();
void MoveShots();
void DrawShooterFrame();
void UpdateSceneEnd();
void CheckShotHits();
void SteerShip();
// The ship's target: the first live, non-empty line between y 10 and the
// ship (the lowest above it); nullptr when there is none.
const CreditLine* ShipTarget();
void FireGuns();

// The x of a credit line whose sprite is `width` wide: 50 + Random(220 −
// width), more than 40 pixels from `previousX` (the line before's x) when
// there is one.
int16_t PlaceCreditLine(uint16_t width, bool hasPrevious, int16_t previousX);

}  // namespace kv9::intro::scenes
