// The shooter's rules: the shots' hits on the credit lines, the ship's
// steering and fire, and the scene's end phase with its fade.

#include <cmath>
#include <cstdlib>

#include "intro/scenes/shooter.h"
#include "intro/scenes/shooter_layout.h"
#include "intro/scenes/shooter_state.h"
#include "intro/sequence/keys.h"
#include "intro/sound/sample_playback.h"
#include "intro/video/dac.h"
#include "intro/video/modes.h"
#include "platform/rtl/random.h"

namespace kv9::intro::scenes {
namespace {

constexpr uint16_t kShotRate = 9000, kExplosionRate = 20000, kClosingRate = 10000;
// Only the explosion sample's first part plays: its last 9000 bytes are left out.
constexpr uint16_t kExplosionTail = 9000;

constexpr int kLineHeight = 8;
constexpr int kHitDistance = 8;         // a shot hits a line whose y is less than this from its own
constexpr int kAimWindow = 30;          // aimed fire only when the target is this close
constexpr int16_t kEndLine = 250, kClosingSoundEnd = 260;
constexpr int16_t kShipClimb = 3;
constexpr uint16_t kBackgroundBytes = 16000;

int ShotY(int row) { return 10 * row - 10; }

// Round to the nearest integer, halves away from zero.
int Round(double v) { return static_cast<int>(std::lround(v)); }

int Random(int n) { return static_cast<int>(rtl::random(static_cast<uint32_t>(n))); }

// The explosion and the closing sound stop whatever plays.
void PlayCuttingOff(const Sample& sample, uint16_t rate, uint16_t length) {
  if (!sound::SampleIdle) sound::HaltSample();
  sound::SetSampleRate(rate);
  sound::PlaySample(length, sample.data);
}

// The first live, non-empty line the shot at (x, row) touches.
CreditLine* LineHitBy(int x, int row) {
  for (CreditLine& line : Lines) {
    const int width = line.sprite.width;
    if (line.x <= x && x <= line.x + width && std::abs(line.y - ShotY(row)) < kHitDistance && line.state < 0 &&
        width > 1) {
      return &line;
    }
  }
  return nullptr;
}

void Explode(CreditLine& line) {
  line.state = kExplodingFrames;
  for (Fragment& f : line.fragments) {
    f.x = static_cast<int16_t>(line.x + Random(line.sprite.width + 10) - 5);
    f.y = static_cast<int16_t>(line.y + Random(kLineHeight + 10) - 5);
  }
  const Sample& explosion = Samples[1];
  if (sound::BlasterFound && explosion.length > kExplosionTail) {
    PlayCuttingOff(explosion, kExplosionRate, static_cast<uint16_t>(explosion.length - kExplosionTail));
  }
}

}  // namespace

void MoveShots() {
  for (ShotColumn& column : ShotColumns) {
    for (int j = 0; j < kShotRows - 1; ++j) column[static_cast<size_t>(j)] = column[static_cast<size_t>(j + 1)];
    column[kShotRows - 1] = 0;
  }
}

void CheckShotHits() {
  for (const Gun gun : {Gun1, Gun2}) {
    for (int j = 0; j < kShotRows; ++j) {
      const int x = ShotAt(gun, j);
      if (x == 0) continue;
      CreditLine* line = LineHitBy(x, j);
      if (line == nullptr) continue;
      line->state = static_cast<int16_t>(line->state - 1);
      if (line->state <= -1 - kHitsToExplode) Explode(*line);
      // The hit flash, on the page being drawn.
      video::DrawSprite(video::DrawPage, static_cast<int16_t>(x + Random(20) - 15), static_cast<int16_t>(10 * j - 5),
                        ExplosionSprites[0]);
      SetShot(gun, j, 0);
    }
  }
}

void FireGuns() {
  if (sound::SampleIdle && sound::BlasterFound) {
    sound::SetSampleRate(kShotRate);
    sound::PlaySample(Samples[0].length, Samples[0].data);
  }
  const int n = ShipY / 10;
  SetShot(Gun1, n + 2, static_cast<int16_t>(ShipX + kGun1Offset));
  SetShot(Gun2, n + 2, static_cast<int16_t>(ShipX + kGun2Offset));
}

const CreditLine* ShipTarget() {
  for (const CreditLine& line : Lines) {
    if (line.state < 0 && 10 < line.y && line.y < ShipY && line.sprite.width > 1) return &line;
  }
  return nullptr;
}

void SteerShip() {
  if (const CreditLine* target = ShipTarget(); target != nullptr) {
    const int d = target->x + target->sprite.width / 2 - ShipX - kAimOffset;
    const double t = d / 10.0;
    ShipX = static_cast<int16_t>(ShipX + Round(t));
    // The background shifts sideways with the ship.
    const int scrolled = (ScrollOffset - Round(t / 8)) % kBackgroundBytes;
    ScrollOffset = static_cast<uint16_t>(scrolled < 0 ? scrolled + kBackgroundBytes : scrolled);
    // Aimed fire: the previous frame's shot has moved to row n + 1, so this
    // comes at most every other frame.
    const int n = ShipY / 10;
    if (ShotAt(Gun1, n + 1) == 0 && ShotAt(Gun2, n + 2) == 0 && std::abs(d) < kAimWindow && Random(100) < 90) {
      FireGuns();
    }
  }
  if (Random(100) < 2 && ShipY > 30) FireGuns();
  if (Random(100) < 8) ShipX = static_cast<int16_t>(ShipX + Random(3) - 1);
  if (Random(100) < 5) ShipY = static_cast<int16_t>(ShipY + Random(4) - 2);
  KeySeen = KeyWaiting();  // the key is read when the scene ends
}

void UpdateSceneEnd() {
  const int16_t last = Lines[kCreditLineCount - 1].y;
  if (last < kEndLine) {
    CheckShotHits();
  } else if (last <= kClosingSoundEnd && sound::BlasterFound) {
    // Restarted in each frame of the window; it plays on from the last start.
    PlayCuttingOff(Samples[2], kClosingRate, Samples[2].length);
  }
  if (last > kEndLine) ShipY = static_cast<int16_t>(ShipY - kShipClimb);
  if (ShipY < kFadeStartY) {
    for (int c = 0; c < 256; ++c) {
      const size_t at = static_cast<size_t>(c) * 3;
      auto faded = [](uint8_t v) { return static_cast<uint8_t>((v * FadeLevel) >> 6); };
      video::WriteDacAtBlank(static_cast<uint8_t>(c), faded(ShooterPalette[at]), faded(ShooterPalette[at + 1]),
                             faded(ShooterPalette[at + 2]));
    }
    FadeLevel = static_cast<int16_t>(FadeLevel - 1);
  }
}

}  // namespace kv9::intro::scenes
