// kv9demo.rvx: dusk over the Rhine valley, the group's home. A castle ruin on
// the hill, the setting sun mirrored in the river, ravens flying home and
// the GREETINGS logo in gold chrome; a gold rule above the scroller band,
// whose colour the scroller takes, and a chequered floor under the text.

#include <algorithm>
#include <array>
#include <cmath>

#include "content/intro/greetings_layout.h"
#include "content/intro/intro_pictures.h"
#include "content/pictures/caption_font.h"
#include "content/pictures/chrome.h"
#include "content/pictures/family.h"
#include "content/pictures/logo_font.h"
#include "content/pictures/noise.h"
#include "content/pictures/paint.h"
#include "content/pictures/shapes.h"
#include "content/pictures/sparkle.h"

namespace kv9::content::intro {
namespace {

using namespace pictures;
using namespace greetings;

constexpr int kBlack = 0, kOutline = 1, kBird = 2, kWindow = 3, kWhite = 4, kCaption = 5, kCaptionShadow = 6;
constexpr int kScroll = 7;  // the gold of the rule and of the scrolling text
// Each family is a first palette index and a count, and the ranges follow one another without
// overlap, from 16-79 for the sky to 232-247 for the floor. paintRiver recognises sky pixels by
// their index alone, so a family that reached into kSky would be mirrored as sky.
constexpr Family kSky{16, 64};
constexpr Family kFarHills{80, 16};
constexpr Family kNearHills{96, 16};
constexpr Family kWater{112, 32};
constexpr Family kStone{144, 16};
constexpr Family kGoldSky{160, 24};
constexpr Family kGoldGround{184, 24};
constexpr Family kGoldRim{208, 24};
constexpr Family kFloor{232, 16};

// The sky ends on row 112, the river fills rows 123-149, and the shore takes rows 150-156, just
// above the gold rule that starts on row 157.
constexpr int kHorizon = 112, kRiverTop = 122, kShore = 150;
constexpr double kSunX = 92, kSunY = 110, kSunR = 13;

// The ramps run from dark to light, so a higher index in a family is a brighter colour; paintSky
// and paintRiver depend on this for the sky.
void setPalette(Palette& p) {
  p.set(kBlack, {0, 0, 0});
  p.set(kOutline, {16, 4, 8});
  p.set(kBird, {8, 4, 20});
  p.set(kWindow, {252, 200, 96});
  p.set(kWhite, {252, 252, 252});
  p.set(kCaption, {252, 228, 200});
  p.set(kCaptionShadow, {40, 12, 40});
  p.set(kScroll, {252, 216, 64});
  setRamp(p, kSky, {{0, 4, 40}, {16, 24, 100}, {60, 40, 140}, {156, 60, 136}, {236, 112, 88}, {252, 196, 100}, {252, 240, 180}});
  setRamp(p, kFarHills, {{36, 20, 80}, {88, 48, 120}});
  setRamp(p, kNearHills, {{8, 4, 28}, {32, 16, 60}});
  setRamp(p, kWater, {{4, 8, 40}, {40, 28, 100}, {160, 72, 120}, {252, 180, 96}, {252, 244, 200}});
  setRamp(p, kStone, {{12, 6, 24}, {44, 24, 56}});
  setRamp(p, kGoldSky, {{80, 24, 0}, {200, 120, 16}, {252, 220, 96}, {252, 252, 220}});
  setRamp(p, kGoldGround, {{120, 56, 8}, {236, 168, 40}, {252, 236, 140}});
  setRamp(p, kGoldRim, {{40, 8, 0}, {140, 64, 8}, {236, 176, 56}, {252, 248, 200}});
  setRamp(p, kFloor, {{8, 8, 40}, {48, 40, 120}});
}

// The sky: one colour per row, warmer towards the horizon, brighter around the sun.
void paintSky(Canvas& c) {
  for (int y = 1; y <= kHorizon; ++y) {
    // The exponent keeps the dark blues for longer: halfway down, at row 56, t is only about 0.33.
    const double t = std::pow(double(y) / kHorizon, 1.6);
    c.hline(0, 319, y, shade(kSky, t, 0, y));
  }
  for (int y = 60; y <= kHorizon; ++y)
    for (int x = 20; x < 170; ++x) {
      // Stretching the vertical distance flattens the disc: it reaches almost 13 pixels sideways
      // but only 8 rows up.
      const double d = std::hypot(x - kSunX, (y - kSunY) * 1.6);
      if (d < kSunR) c.set(x, y, kSky.last());
      else if (d < 70) c.set(x, y, std::max<int>(c.at(x, y), shade(kSky, 1.0 - (d - kSunR) / 90.0, x, y)));
    }
}

// Returns the y of the crest, so subtracting noise raises the hill. The finer second layer has its
// own seed so that its bumps do not follow those of the first.
double hillHeight(double x, double base, double amp, uint32_t seed) {
  return base - amp * valueNoise(x, 0, 60, seed) - amp * 0.4 * valueNoise(x, 0, 17, seed + 1);
}

void paintHills(Canvas& c) {
  for (int x = 0; x < 320; ++x) {
    const int far = static_cast<int>(hillHeight(x, kHorizon + 2, 22, 5));
    for (int y = far; y <= kRiverTop; ++y) c.set(x, y, shade(kFarHills, 1.0 - (y - far) / 20.0, x, y));
    // The near hill on the right carries the castle.
    const double ridge = 70 + 50 * std::exp(-std::pow((x - 250) / 55.0, 2));
    // At x = 250 the ridge is 120 and the crest lies at 128 - 36 = 92 before the noise; at the
    // castle's sides, x = 226 and 276, it lies near 97 and 98. The walls go down to about row 100,
    // so they stand in the hill without a gap.
    const int near = static_cast<int>(kRiverTop + 6 - (ridge - 60) * 0.6 - 5 * valueNoise(x, 3, 12, 9));
    for (int y = near; y <= kRiverTop + 2; ++y) c.set(x, y, shade(kNearHills, 1.0 - (y - near) / 14.0, x, y));
  }
}

void paintCastle(Canvas& c) {
  // All parts go into one mask, so keep, walls and tower are shaded as a single piece where they
  // overlap.
  Mask castle(320, 200);
  fillRect(castle, 232, 66, 246, 100);  // keep
  fillRect(castle, 226, 84, 276, 100);  // walls
  fillRect(castle, 262, 74, 272, 90);   // tower
  for (int x = 232; x < 247; x += 4) fillRect(castle, x, 62, x + 2, 66);
  for (int x = 262; x < 273; x += 4) fillRect(castle, x, 70, x + 2, 74);
  for (int x = 226; x < 277; x += 5) fillRect(castle, x, 81, x + 2, 84);
  // The stone is lightest at the top left, towards the sun, and darkens to the right and
  // downwards.
  paintMask(c, castle, 0, 0, [](int x, int y) { return shade(kStone, 0.6 - (x - 226) / 70.0 - (y - 62) / 120.0, x, y); });
  // The windows come after the mask, which would otherwise cover them.
  for (const auto& [wx, wy] : std::array<std::pair<int, int>, 4>{{{238, 72}, {239, 80}, {266, 80}, {252, 90}}}) {
    c.set(wx, wy, kWindow);
    c.set(wx, wy + 1, kWindow);
  }
}

// The river mirrors the sky and the sun, broken into ripples.
void paintRiver(Canvas& c) {
  for (int y = kRiverTop + 1; y < kShore; ++y) {
    // Row 123 reads row 113 and row 149 reads row 87. These all lie above the river, so the loop
    // never mirrors its own output.
    const int mirror = std::max(1, 2 * kRiverTop - y - 8);
    for (int x = 0; x < 320; ++x) {
      const double ripple = valueNoise(x / 6.0, y * 1.5, 2.0, 31);
      const int above = c.at(x, mirror);
      // A sky index becomes its position in the ramp, 16 giving 0 and 79 giving 1; hills and
      // castle count as nearly dark.
      const double sky = kSky.contains(above) ? double(above - kSky.first) / (kSky.count - 1) : 0.05;
      double t = 0.1 + 0.75 * sky;
      // The sun's streak widens towards the viewer, its spread growing from 10.9 pixels on row 123
      // to 34.3 on row 149.
      const double sun = std::exp(-std::pow((x - kSunX) / (10.0 + (y - kRiverTop) * 0.9), 2));
      t = std::clamp(t * 0.7 + sun * (0.4 + 0.6 * ripple) - 0.1 * (y - kRiverTop) / 28.0, 0.0, 1.0);
      c.set(x, y, shade(kWater, ripple > 0.72 ? t + 0.15 : t, x, y));
    }
  }
  for (int y = kShore; y < 157; ++y) c.hline(0, 319, y, shade(kNearHills, 0.2, 0, y));
}

void paintBirds(Canvas& c) {
  const std::array<std::pair<int, int>, 6> birds = {{{150, 78}, {162, 84}, {141, 87}, {176, 74}, {128, 72}, {190, 92}}};
  for (const auto& [bx, by] : birds) {
    c.line(bx - 4, by - 2, bx, by, kBird);
    c.line(bx, by, bx + 4, by - 2, kBird);
    c.set(bx - 5, by - 2, kBird);
    c.set(bx + 5, by - 2, kBird);
  }
}

void paintLogo(Canvas& c) {
  static const auto sky = spreadRamp<8>(kGoldSky);
  static const auto ground = spreadRamp<8>(kGoldGround);
  static const auto rim = spreadRamp<8>(kGoldRim);
  ChromeStyle style{sky, ground, rim};
  style.horizon = 0.5;
  style.bevel = 2.5;
  style.outline = kOutline;
  style.shadow = kOutline;
  style.shadowDx = 3;
  style.shadowDy = 3;
  const Mask logo = LogoFont::standard().render("GREETINGS", 3.2, 3.4, 0.2);
  const int x = (320 - logo.width()) / 2;
  paintChrome(c, logo, x, 8, style);
  sparkle(c, x + 6, 10, 5, kWhite, kScroll);
  drawTextCentred(c, 160, 46, "Ravenix grüßt die Szene", kCaption, kCaptionShadow);
}

void paintBand(Canvas& c) {
  // The whole row has the scroller's colour, so the pixel at kColourX has it too. No later step
  // may draw over it.
  c.hline(0, 319, kColourY, kScroll);
  c.hline(0, 319, kColourY - 1, kGoldRim.first + 8);
  c.hline(0, 319, kColourY + 1, kGoldRim.first + 4);
  // Clears everything from row 160 down, including the rows that must stay black behind the text.
  for (int y = kColourY + 2; y <= kBandBottom; ++y) c.hline(0, 319, y, kBlack);
  // A chequered floor below the text, darker towards the front.
  for (int y = kTextBottom + 2; y <= kBandBottom; ++y)
    for (int x = 0; x < 320; ++x) {
      const int row = (y - kTextBottom - 2) / 6;
      // Tiles are 16 pixels wide and 6 rows high, every other one left black. The shade falls from
      // about 0.91 on row 182 to 0.14 on row 199.
      if (((x / 16) + row) % 2 == 0) c.set(x, y, shade(kFloor, 1.0 - (y - kTextBottom) / 22.0, x, y));
    }
}

}  // namespace

// The order of the painters matters: the river reads back the finished sky, hills and castle,
// while birds and logo follow it and so are not reflected. The band comes last to keep its rows
// free of anything painted before.
Canvas paintGreetingsPicture() {
  Canvas c(320, 200, 256);
  setPalette(c.palette());
  c.fill(kBlack);
  paintSky(c);
  paintHills(c);
  paintCastle(c);
  paintRiver(c);
  paintBirds(c);
  paintLogo(c);
  paintBand(c);
  c.hline(0, 319, 0, kBlack);
  return c;
}

}  // namespace kv9::content::intro
