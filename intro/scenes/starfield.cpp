#include "intro/scenes/starfield.h"

#include "intro/sequence/keys.h"
#include "intro/video/video.h"

namespace kv9::intro::scenes {

using video::GetPixel13;
using video::PutPixel13;
using video::WaitRetrace;
using video::WriteDacAtRetrace;

namespace {

constexpr uint16_t kRunUpFrames = 1000;
constexpr int16_t kGlowSpeed = 18;

// The erase looks at each star's position after the last step, not at the
// pixel drawn a frame before, so the earlier pixels stay as a dotted trail.
void StarfieldFrame(int16_t speed) {
  EraseAllStars(kStarGround);
  WaitRetrace();
  for (Star3D& star : Stars) {
    DrawStar(star);
    star.z = static_cast<int16_t>(star.z + speed);
  }
}

uint8_t GlowIndex() { return GetPixel13(kGlowX, kGlowY); }

}  // namespace

void EraseStar(const Star3D& star, uint8_t colour) {
  const ScreenPoint p = ProjectStar(star);
  if (OnScreen13(p) && GetPixel13(p.x, p.y) == kStarColour) PutPixel13(p.x, p.y, colour);
}

void DrawStar(Star3D& star) {
  const ScreenPoint p = ProjectStar(star);
  if (!InStarWindow(p)) PlaceStarAnew(star);
  if (OnScreen13(p) && GetPixel13(p.x, p.y) == kStarGround) PutPixel13(p.x, p.y, kStarColour);
}

void EraseAllStars(uint8_t colour) {
  for (const Star3D& star : Stars) EraseStar(star, colour);
}

void StarfieldRunUp() {
  StartRunUpCounters();
  do {
    CountRunUpFrame();
    // 64 and 255 reach the DAC as their low six bits: pure green.
    if (StarSpeed == kGlowSpeed) WriteDacAtRetrace(GlowIndex(), 64, 255, 64);
    StarfieldFrame(StarSpeed);
  } while (FrameCounter < kRunUpFrames && !KeyWaiting());
  ConsumeWaitingKey();
}

void StarfieldSlowDown() {
  for (int n = StarSpeed * 15; n >= 15; --n) {
    if (n % 15 == 0) --StarSpeed;
    if (StarSpeed < kGlowSpeed) WriteDacAtRetrace(GlowIndex(), GlowColour.red, GlowColour.green, GlowColour.blue);
    StarfieldFrame(StarSpeed);
  }
}

}  // namespace kv9::intro::scenes
