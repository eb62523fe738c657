// kv9demo.000: the RAVENIX logo in blue chrome over deep space, a ringless
// blue planet rising at the bottom and a crescent moon. Space is colour 0,
// so the five star layers drift behind everything else.

#include <algorithm>
#include <array>
#include <cmath>

#include "content/intro/intro_pictures.h"
#include "content/pictures/caption_font.h"
#include "content/pictures/chrome.h"
#include "content/pictures/family.h"
#include "content/pictures/logo_font.h"
#include "content/pictures/noise.h"
#include "content/pictures/shapes.h"
#include "content/pictures/sparkle.h"

namespace kv9::content::intro {
namespace {

using namespace pictures;

constexpr int kSpace = 0;    // the stars show here only
constexpr int kStar = 15;    // the star layers' colour
constexpr int kShadow = 1;   // logo shadow: dark, but not space
constexpr int kOutline = 2;
constexpr int kCaption = 3, kCaptionShadow = 4, kGold = 5, kPale = 6;
constexpr Family kPlanet{32, 64};
constexpr Family kMoon{96, 24};
constexpr Family kAir{120, 16};
constexpr Family kSky{136, 32};
constexpr Family kGround{168, 32};
constexpr Family kRim{200, 32};

constexpr double kPlanetX = 160, kPlanetY = 470, kPlanetR = 300;

void setPalette(Palette& p) {
  p.set(kSpace, {0, 0, 0});
  p.set(kStar, {252, 252, 252});
  p.set(kShadow, {4, 4, 24});
  p.set(kOutline, {0, 8, 40});
  p.set(kCaption, {200, 220, 252});
  p.set(kCaptionShadow, {16, 24, 80});
  p.set(kGold, {252, 208, 96});
  p.set(kPale, {160, 200, 252});
  setRamp(p, kPlanet, {{4, 8, 36}, {12, 28, 96}, {24, 72, 168}, {64, 140, 220}, {160, 212, 248}, {236, 248, 252}});
  setRamp(p, kMoon, {{16, 16, 40}, {72, 76, 112}, {160, 164, 196}, {236, 236, 252}});
  setRamp(p, kAir, {{8, 24, 80}, {40, 120, 220}, {140, 220, 252}});
  setRamp(p, kSky, {{0, 8, 60}, {16, 56, 156}, {72, 144, 236}, {196, 228, 252}, {252, 252, 252}});
  setRamp(p, kGround, {{28, 12, 48}, {96, 56, 120}, {180, 132, 188}, {244, 220, 236}});
  setRamp(p, kRim, {{0, 8, 48}, {28, 48, 120}, {100, 140, 212}, {200, 224, 252}, {252, 252, 252}});
}

// A sphere lit from the upper left; `texture` adds cloud bands.
double sphereLight(double dx, double dy, double r) {
  const double nz = std::sqrt(std::max(0.0, r * r - dx * dx - dy * dy)) / r;
  const double nx = dx / r, ny = dy / r;
  const double lx = -0.55, ly = -0.75, lz = 0.37;
  return std::max(0.0, nx * lx + ny * ly + nz * lz);
}

void paintPlanet(Canvas& c) {
  for (int y = 150; y < 200; ++y)
    for (int x = 0; x < 320; ++x) {
      const double dx = x + 0.5 - kPlanetX, dy = y + 0.5 - kPlanetY, d = std::hypot(dx, dy);
      if (d > kPlanetR + 6) continue;
      if (d > kPlanetR) {
        // The thin atmosphere glows above the lit limb.
        const double t = (kPlanetR + 6 - d) / 6 * (0.35 + 0.65 * std::clamp(1.0 - (x - 40) / 260.0, 0.0, 1.0));
        if (t > 0.12) c.set(x, y, shade(kAir, t, x, y));
        continue;
      }
      // Lit from the left, the night side towards the right.
      double t = sphereLight(dx, dy, kPlanetR) * 0.95 - 0.35 * x / 320.0;
      // Cloud bands follow the planet's latitude, stretched along it.
      const double lat = (kPlanetY - y) / kPlanetR * 20;
      t += 0.32 * (valueNoise(x / 6.0, lat * 3.0, 5.0, 7) - 0.45);
      // A bright rim where the light grazes the limb.
      t += 0.35 * std::pow(std::clamp((d - kPlanetR + 10) / 10, 0.0, 1.0), 2) * std::clamp(1.0 - x / 320.0, 0.0, 1.0);
      c.set(x, y, shade(kPlanet, std::clamp(t, 0.02, 1.0), x, y));
    }
}

void paintMoon(Canvas& c) {
  const double mx = 272, my = 36, r = 15;
  for (int y = 18; y < 56; ++y)
    for (int x = 254; x < 292; ++x) {
      const double dx = x + 0.5 - mx, dy = y + 0.5 - my;
      if (std::hypot(dx, dy) > r) continue;
      const double t = sphereLight(dx, dy, r) * 1.3 - 0.08 * valueNoise(x, y, 4.0, 11);
      c.set(x, y, shade(kMoon, std::clamp(t, 0.0, 1.0), x, y));
    }
}

void paintLogo(Canvas& c) {
  static const auto sky = spreadRamp<8>(kSky);
  static const auto ground = spreadRamp<8>(kGround);
  static const auto rim = spreadRamp<8>(kRim);
  ChromeStyle style{sky, ground, rim};
  style.horizon = 0.55;
  style.bevel = 3.0;
  style.outline = kOutline;
  style.outlineWidth = 1;
  style.shadow = kShadow;
  style.shadowDx = 4;
  style.shadowDy = 4;
  const LogoFont& font = LogoFont::standard();
  const Mask logo = font.render("RAVENIX", 6.4, 5.6, 0.25);
  const int x = (320 - logo.width()) / 2, y = 58;
  paintChrome(c, logo, x, y, style);
  sparkle(c, x + 12, y + 3, 6, kStar, kPale);
  sparkle(c, x + logo.width() - 30, y + logo.height() - 6, 4, kStar, kPale);
}

void paintCaptions(Canvas& c) {
  drawTextCentred(c, 160, 34, "Ravenix (RVX) präsentiert", kCaption, kCaptionShadow);
  drawTextCentred(c, 160, 124, "ein Intro für", kCaption, kCaptionShadow);
  drawTextCentred(c, 160, 140, "KORVANTE 9", kGold, kCaptionShadow);
}

}  // namespace

Canvas paintStarLayerPicture() {
  Canvas c(320, 200, 256);
  setPalette(c.palette());
  c.fill(kSpace);
  paintPlanet(c);
  paintMoon(c);
  paintLogo(c);
  paintCaptions(c);
  // Two near stars that stay where they are, brighter than the drifting ones.
  sparkle(c, 38, 22, 4, kStar, kPale);
  sparkle(c, 214, 112, 3, kStar, kPale);
  c.hline(0, 319, 0, kSpace);
  return c;
}

}  // namespace kv9::content::intro
