// kv9demo.end: the end picture. A ringed blue planet behind the ENDE logo
// in the middle of the glyphs' orbit, the crew's farewell under it, violet
// nebulae in the corners; black everywhere the glyphs fly.

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "content/intro/closing_layout.h"
#include "content/intro/intro_pictures.h"
#include "content/pictures/caption_font.h"
#include "content/pictures/chrome.h"
#include "content/pictures/family.h"
#include "content/pictures/logo_font.h"
#include "content/pictures/mask.h"
#include "content/pictures/noise.h"
#include "content/pictures/sparkle.h"

namespace kv9::content::intro {
namespace {

using namespace pictures;
using namespace closing;

constexpr int kBlack = kErase, kGlyph = kGlyphColour, kOutline = 1, kCaption = 3, kCaptionShadow = 4, kWhite = 5,
              kPale = 6;
// Index ranges of the ramps, as first index and length: 16 to 63, 64 to 95 and so on up to 223.
// They overlap neither each other nor the single colours 0 to 6, so no ramp overwrites another
// colour.
constexpr Family kPlanet{16, 48};
constexpr Family kRing{64, 32};
constexpr Family kNebula{96, 32};
constexpr Family kSky{128, 32};
constexpr Family kGround{160, 32};
constexpr Family kRim{192, 32};

void setPalette(Palette& p) {
  p.set(kBlack, {0, 0, 0});
  p.set(kGlyph, {252, 252, 168});
  p.set(kOutline, {4, 4, 28});
  p.set(kCaption, {196, 212, 252});
  p.set(kCaptionShadow, {20, 20, 72});
  p.set(kWhite, {252, 252, 252});
  p.set(kPale, {160, 196, 252});
  setRamp(p, kPlanet, {{4, 4, 28}, {16, 32, 100}, {40, 96, 188}, {140, 196, 248}, {232, 244, 252}});
  setRamp(p, kRing, {{20, 16, 40}, {100, 84, 120}, {200, 184, 200}, {252, 244, 236}});
  setRamp(p, kNebula, {{0, 0, 0}, {20, 4, 36}, {64, 16, 88}, {140, 48, 140}, {220, 120, 180}});
  setRamp(p, kSky, {{0, 8, 60}, {16, 56, 156}, {72, 144, 236}, {196, 228, 252}, {252, 252, 252}});
  setRamp(p, kGround, {{28, 12, 48}, {96, 56, 120}, {180, 132, 188}, {244, 220, 236}});
  setRamp(p, kRim, {{0, 8, 48}, {28, 48, 120}, {100, 140, 212}, {200, 224, 252}, {252, 252, 252}});
}

// Every pixel a glyph can touch: the top rows and the band round the orbit.
Mask glyphPath() {
  Mask path(320, 200);
  for (int y = 0; y <= kEntryRow + static_cast<int>(kGlyphReach); ++y)
    for (int x = 0; x < 320; ++x) path.set(x, y);
  // A step moves at most about 0.18 pixels along the orbit (105 × 2π / 3600), so the discs overlap
  // without gaps. Step 0 is (160, 10), on the entry row; a quarter turn later the centre is (55,
  // 100), at the far left.
  for (int step = 0; step < 3600; ++step) {
    const double t = step * 2 * std::numbers::pi / 3600;
    const double px = kCentreX - kRadiusX * std::sin(t), py = kCentreY - kRadiusY * std::cos(t);
    for (int y = static_cast<int>(py - kGlyphReach); y <= static_cast<int>(py + kGlyphReach) + 1; ++y)
      for (int x = static_cast<int>(px - kGlyphReach); x <= static_cast<int>(px + kGlyphReach) + 1; ++x)
        if (std::hypot(x - px, y - py) <= kGlyphReach + 1) path.set(x, y);
  }
  return path;
}

void paintNebulae(Canvas& c) {
  for (int y = 1; y < 200; ++y)
    for (int x = 0; x < 320; ++x) {
      // Glows from the bottom left, bottom right and top right corners, of which the strongest
      // counts. At 70 pixels from the bottom left corner that term has dropped to 1/e, about 0.37.
      const double corner = std::max({std::exp(-std::hypot(x, 200 - y) / 70.0), std::exp(-std::hypot(320 - x, 200 - y) / 60.0),
                                      0.8 * std::exp(-std::hypot(320 - x, y) / 60.0)});
      const double t = corner * (0.55 + 0.6 * valueNoise(x, y, 24, 41)) - 0.08;
      // With the 0.08 taken off above, the glow times its noise factor must exceed 0.11 to be
      // painted; elsewhere the black background stays.
      if (t > 0.03) c.set(x, y, shade(kNebula, std::min(t, 1.0), x, y));
    }
  for (int i = 0; i < 70; ++i) {
    const int x = static_cast<int>(random01(i, 1, 77) * 320), y = static_cast<int>(random01(i, 2, 77) * 200);
    c.set(x, y, random01(i, 3, 77) < 0.3 ? kWhite : kPale);
  }
}

// Works from back to front, each pass painting over the one before: the ring's far half, the
// planet's disc, then the ring's near half, which crosses the disc. In another order the planet
// would hide the near half or the far half would cover it.
void paintPlanet(Canvas& c) {
  const double cx = 160, cy = 92, r = 38, tilt = 0.32;
  auto ringAt = [&](int x, int y, bool front) {
    // Shears the ring so that it slopes down to the right: 50 pixels right of the centre its axis
    // lies 9 rows lower.
    const double dx = x - cx, dy = (y - cy) - dx * 0.18;
    // 1.0 is the outer edge, 72 pixels across and about 23 down. The inner edge at 0.62 is 44.6
    // pixels out at the sides, clear of the planet's radius of 38; 0.80 to 0.84 is the dark gap
    // between two bands.
    const double e = std::hypot(dx / 72.0, dy / (72.0 * tilt));
    if (e < 0.62 || e > 1.0 || (e > 0.80 && e < 0.84)) return -1;
    if ((dy > 0) != front) return -1;
    return shade(kRing, 0.85 - std::abs(e - 0.78) * 2.2 - (x - cx) / 260.0, x, y);
  };
  for (int y = 40; y < 150; ++y)
    for (int x = 70; x < 250; ++x) {
      const int back = ringAt(x, y, false);
      if (back >= 0) c.set(x, y, back);
    }
  for (int y = 40; y < 150; ++y)
    for (int x = 110; x < 210; ++x) {
      const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
      if (std::hypot(dx, dy) > r) continue;
      // The depth part of the sphere's surface normal. The max keeps a rounding error at the rim
      // from putting a negative number under the root.
      const double nz = std::sqrt(std::max(0.0, r * r - dx * dx - dy * dy)) / r;
      // Light from the upper left and the front: the surface normal times (-0.5, -0.6, 0.62). In
      // the disc's middle that gives about 0.62 × 1.15 = 0.71.
      double t = std::max(0.0, -0.5 * dx / r - 0.6 * dy / r + 0.62 * nz) * 1.15;
      t += 0.14 * (valueNoise(x / 3.0, (y - cy) * 2.2, 5.0, 13) - 0.5);
      c.set(x, y, shade(kPlanet, std::clamp(t, 0.03, 1.0), x, y));
    }
  for (int y = 40; y < 150; ++y)
    for (int x = 70; x < 250; ++x) {
      const int front = ringAt(x, y, true);
      if (front >= 0) c.set(x, y, front);
    }
}

void paintLogo(Canvas& c) {
  static const auto sky = spreadRamp<8>(kSky);
  static const auto ground = spreadRamp<8>(kGround);
  static const auto rim = spreadRamp<8>(kRim);
  ChromeStyle style{sky, ground, rim};
  style.bevel = 2.5;
  style.outline = kOutline;
  style.shadow = kOutline;
  const Mask logo = LogoFont::standard().render("ENDE", 5.0, 4.2, 0.25);
  paintChrome(c, logo, (320 - logo.width()) / 2, 98, style);
  sparkle(c, (320 - logo.width()) / 2 + 4, 100, 5, kWhite, kPale);
  drawTextCentred(c, 160, 146, "Bis zur nächsten", kCaption, kCaptionShadow);
  drawTextCentred(c, 160, 160, "KORVANTE!", kGlyph, kCaptionShadow);
}

}  // namespace

Canvas paintClosingPicture() {
  Canvas c(320, 200, 256);
  setPalette(c.palette());
  c.fill(kBlack);
  paintNebulae(c);
  paintPlanet(c);
  paintLogo(c);
  // Cleared last, because nebulae and stars have been painted into these areas too. Glyphs are
  // erased to colour 0, so anything left here would be wiped out in flight as a visible trail.
  const Mask path = glyphPath();
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x)
      if (path.at(x, y)) c.set(x, y, kBlack);
  return c;
}

}  // namespace kv9::content::intro
