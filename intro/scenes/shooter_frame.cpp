// One frame of the credits shooter, drawn on the page not shown.

#include "intro/scenes/shooter.h"
#include "intro/scenes/shooter_state.h"
#include "intro/video/modes.h"
#include "platform/pc.h"

namespace kv9::intro::scenes {
namespace {

constexpr uint16_t kVideoSegment = 0xA000;
constexpr uint16_t kBackgroundEnd = 48000;  // the background is read from 48 000 − ScrollOffset
constexpr uint16_t kScrollStep = 240;       // three rows of 80 bytes: the stars move down 3 pixels
constexpr uint16_t kLineSpeed = 2;          // pixels per frame

}  // namespace

void DrawShooterFrame() {
  const uint16_t page = video::DrawPage;
  // The whole star background in one latch copy, four pixels per byte.
  video::SetWriteModeCopy();
  pc::moveMemory(kVideoSegment, static_cast<uint16_t>(page * video::kPageSize), kVideoSegment,
                 static_cast<uint16_t>(kBackgroundEnd - ScrollOffset), video::kPageSize);

  for (CreditLine& line : Lines) {
    line.y = static_cast<int16_t>(line.y + kLineSpeed);
    if (line.state < 0) {
      video::DrawSprite(page, line.x, line.y, line.sprite);
    } else if (line.state > 0) {
      // Explosion sprites 4, 4, 3, 3, 2, 2, 1 over the seven frames.
      const video::PlanarSprite& burst = ExplosionSprites[static_cast<size_t>(line.state / 2)];
      for (const Fragment& f : line.fragments) video::DrawSprite(page, f.x, f.y, burst);
      line.state = static_cast<int16_t>(line.state - 1);
    }
  }
  for (const Gun gun : {Gun1, Gun2}) {
    for (int j = 0; j < kShotRows; ++j) {
      const int16_t x = ShotAt(gun, j);
      if (x != 0) video::DrawSprite(page, x, static_cast<int16_t>(10 * j - 10), ShotSprite);
    }
  }
  video::DrawSprite(page, ShipX, ShipY, ShipSprite);
}

void ShooterFrame() {
  video::DrawPage = static_cast<uint16_t>(1 - video::DrawPage);
  MoveShots();
  ScrollOffset = static_cast<uint16_t>((ScrollOffset + kScrollStep) % video::kPageSize);
  DrawShooterFrame();
  UpdateSceneEnd();
  SteerShip();
  // One frame per display refresh, as on a PC of the intro's time: the new
  // start address is latched at the next retrace, and waiting for it keeps
  // the next frame's drawing off the page on the screen.
  video::ShowPage(video::DrawPage);
  video::WaitRetrace();
}

}  // namespace kv9::intro::scenes
