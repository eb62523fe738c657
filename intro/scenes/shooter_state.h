#pragma once
// The credits shooter's state: the ship, the star background's scroll, the
// two guns' shot columns, the 25 credit lines, the sprites and palette of
// sprites.dat and the samples of samples.dat. One instance, set up anew at
// the start of every scene run.

#include <array>
#include <cstdint>

#include "intro/video/planar_sprite.h"
#include "platform/formats/samples_format.h"
#include "platform/formats/sprites_format.h"
#include "platform/machine/types.h"

namespace kv9::intro::scenes {

inline constexpr int kCreditLineCount = 25;
inline constexpr int kShotRows = 20;      // rows 0-19; row j is drawn at y = 10j − 10
inline constexpr int kFragments = 10;     // explosion sprites of a burst line
inline constexpr int kExplosionSprites = formats::kSpriteExplosions;
inline constexpr int kHitsToExplode = 9;
inline constexpr int16_t kExplodingFrames = 7;

struct Fragment {
  int16_t x = 0, y = 0;  // pixels, the explosion sprite's top left
};

struct CreditLine {
  video::PlanarSprite sprite;  // the rendered text with its shadow
  int16_t x = 0, y = 0;        // pixels, the sprite's top left
  int16_t state = 0;           // −1…−9 alive (−1 − hits taken), 1…7 exploding (frames left), 0 gone
  std::array<Fragment, kFragments> fragments{};
};

struct Sample {
  uint16_t length = 0;  // bytes
  pc::FarPtr data;      // unsigned 8-bit PCM on the heap; null when length is 0
};

enum Gun : int { Gun1 = 0, Gun2 = 1 };
// Per gun, the x of the shot in each row; 0: no shot there.
using ShotColumn = std::array<int16_t, kShotRows>;

extern int16_t ShipX, ShipY;    // pixels, the ship sprite's top left
extern uint16_t ScrollOffset;   // 0-15999, byte offset of the star background
extern std::array<ShotColumn, 2> ShotColumns;
extern std::array<CreditLine, kCreditLineCount> Lines;  // Lines[0] is line 1
extern std::array<uint8_t, formats::kSpritesPaletteBytes> ShooterPalette;      // red, green, blue per entry, 0-63
extern int16_t FadeLevel;       // 63 at the loop's start, down to 0 in the closing fade
extern bool KeySeen;            // SteerShip found a key waiting

extern video::PlanarSprite ShipSprite, ShotSprite;
extern std::array<video::PlanarSprite, kExplosionSprites> ExplosionSprites;  // [0] is explosion sprite 1
// Shot, explosion and closing sound.
extern std::array<Sample, formats::kSampleRecords> Samples;

// A shot entry: the x in `row` of `gun`'s column, 0 for a row outside 0-19.
int16_t ShotAt(Gun gun, int row);
// Puts a shot in `row`; a row outside 0-19 holds none, so nothing is stored.
void SetShot(Gun gun, int row, int16_t x);

}  // namespace kv9::intro::scenes
