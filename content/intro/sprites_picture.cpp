// sprites.dat: the credits shooter's ship, seen from above with its nose up,
// two gun pods whose barrels end where the shots start, the laser shot and
// four explosion sprites from the hit flash (1) to the full fireball (4),
// all in the scene's palette.

#include <algorithm>
#include <array>
#include <cmath>

#include "content/intro/intro_pictures.h"
#include "intro/scenes/shooter_layout.h"
#include "content/pictures/family.h"
#include "content/pictures/mask.h"
#include "content/pictures/noise.h"
#include "content/pictures/paint.h"
#include "content/pictures/relief.h"
#include "content/pictures/shapes.h"

namespace kv9::content::intro {
namespace {

using namespace pictures;
using namespace ::kv9::intro::scenes;  // the scene's gun offsets and colours

constexpr int kTransparent = 0, kOutline = 1, kGlint = 2;
constexpr Family kStars{kFirstStarColour, kStarColours};
constexpr Family kHull{32, 32};
constexpr Family kGlass{64, 16};
constexpr Family kFlame{80, 16};
constexpr Family kTrim{96, 16};
constexpr Family kLaser{112, 16};
constexpr Family kFire{128, 32};

constexpr int kShipW = 120, kShipH = 60;

void setPalette(Palette& p) {
  p.set(kTransparent, {0, 0, 0});
  p.set(kOutline, {8, 8, 24});
  p.set(kGlint, {252, 252, 252});
  p.set(kShadowColour, {96, 24, 8});
  p.set(kTextColour, {252, 232, 96});
  setRamp(p, kStars, {{28, 28, 56}, {72, 80, 120}, {150, 160, 200}, {252, 252, 252}});
  setRamp(p, kHull, {{12, 16, 40}, {48, 64, 112}, {120, 140, 196}, {208, 220, 244}, {252, 252, 252}});
  setRamp(p, kGlass, {{0, 24, 48}, {24, 140, 200}, {200, 248, 252}});
  setRamp(p, kFlame, {{120, 16, 0}, {240, 120, 16}, {252, 240, 160}});
  setRamp(p, kTrim, {{60, 8, 8}, {200, 40, 24}, {252, 160, 120}});
  setRamp(p, kLaser, {{0, 80, 40}, {40, 240, 120}, {232, 252, 232}});
  setRamp(p, kFire, {{48, 0, 0}, {180, 24, 0}, {248, 120, 8}, {252, 216, 64}, {252, 252, 220}});
}

// The hull: a swept-wing fighter, symmetric about column 59.5.
Mask hullMask() {
  Mask m(kShipW, kShipH);
  auto mirrored = [&](std::initializer_list<Point> half) {
    std::vector<Point> pts(half);
    for (auto it = half.end(); it != half.begin();) {
      --it;
      pts.push_back({kShipW - it->x, it->y});
    }
    fillPolygon(m, pts);
  };
  // Fuselage, wings, tail fins.
  mirrored({{56, 2}, {52, 14}, {50, 30}, {48, 50}, {52, 58}});
  mirrored({{50, 24}, {6, 44}, {1, 52}, {18, 52}, {50, 46}});
  mirrored({{46, 44}, {34, 56}, {36, 59}, {50, 54}});
  // The gun pods, their barrels reaching up to row 6.
  fillRect(m, kGun1Offset - 2, 18, kGun1Offset + 5, 40);
  fillRect(m, kGun2Offset - 2, 18, kGun2Offset + 5, 40);
  fillRect(m, kGun1Offset, 6, kGun1Offset + 3, 18);
  fillRect(m, kGun2Offset, 6, kGun2Offset + 3, 18);
  return m;
}

Canvas paintShip() {
  Canvas c(kShipW, kShipH, 256);
  setPalette(c.palette());
  const Mask hull = hullMask();
  const Relief relief(hull, 3.0, true);
  paintMask(c, hull.dilated(1), 0, 0, kOutline);
  paintMask(c, hull, 0, 0, [&](int x, int y) {
    double t = relief.light(x, y) * 0.9 + 0.05 * valueNoise(x, y, 3, 5);
    if (relief.onFace(x, y)) t = 0.55 - (y - 30) / 120.0 - std::abs(x - 59.5) / 200.0;
    return shade(kHull, std::clamp(t, 0.0, 1.0), x, y);
  });
  // Panel lines and red wing stripes.
  for (int y = 16; y < 56; y += 8) {
    c.set(55, y, kHull.first + 6);
    c.set(64, y, kHull.first + 6);
  }
  for (int i = 0; i < 14; ++i) {
    c.set(30 - i, 40 + i / 2, shade(kTrim, 0.6, 30 - i, 40));
    c.set(89 + i, 40 + i / 2, shade(kTrim, 0.6, 89 + i, 40));
  }
  // The canopy.
  Mask canopy(kShipW, kShipH);
  fillEllipse(canopy, 60, 20, 4.5, 9);
  paintMask(c, canopy, 0, 0, [](int x, int y) { return shade(kGlass, 0.9 - (y - 11) / 20.0 - (x - 56) / 14.0, x, y); });
  c.set(58, 15, kGlint);
  // Muzzles glow at the barrels' tips.
  for (int gun : {kGun1Offset, kGun2Offset}) {
    for (int x = gun; x < gun + 4; ++x) c.set(x, 6, kLaser.first + 8);
    c.set(gun + 1, 6, kLaser.last());
  }
  // Engine flames under the tail.
  for (int y = 54; y < kShipH; ++y)
    for (int x = 54; x < 66; ++x) {
      const double w = 6.0 - (y - 54) * 0.9, dx = std::abs(x - 59.5);
      if (dx < w) c.set(x, y, shade(kFlame, 1.0 - dx / w * 0.6 - (y - 54) / 10.0, x, y));
    }
  return c;
}

Canvas paintShot() {
  Canvas c(3, 10, 256);
  setPalette(c.palette());
  for (int y = 0; y < 10; ++y) {
    const double fade = y < 7 ? 1.0 : 1.0 - (y - 6) / 4.0;
    c.set(0, y, shade(kLaser, 0.45 * fade, 0, y));
    c.set(1, y, shade(kLaser, fade, 1, y));
    c.set(2, y, shade(kLaser, 0.45 * fade, 2, y));
  }
  return c;
}

// A fireball of `size` pixels: hot in the middle, ragged at the edge.
Canvas paintFireball(int size, uint32_t seed) {
  Canvas c(size, size, 256);
  setPalette(c.palette());
  const double mid = (size - 1) / 2.0, r = size / 2.0;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const double d = std::hypot(x - mid, y - mid) / r;
      const double edge = 0.75 + 0.35 * valueNoise(x, y, std::max(2.0, size / 5.0), seed);
      if (d > edge) continue;
      c.set(x, y, shade(kFire, std::clamp(1.0 - d / edge * 0.9 + 0.1 * (random01(x, y, seed) - 0.5), 0.0, 1.0), x, y));
    }
  return c;
}

// The hit flash: a small four-pointed star.
Canvas paintFlash() {
  Canvas c(7, 7, 256);
  setPalette(c.palette());
  for (int i = 0; i < 7; ++i) {
    c.set(i, 3, shade(kFire, 1.0 - std::abs(i - 3) * 0.22, i, 3));
    c.set(3, i, shade(kFire, 1.0 - std::abs(i - 3) * 0.22, 3, i));
  }
  for (int d : {-1, 1}) {
    c.set(3 + d, 3 + d, kFire.first + 20);
    c.set(3 + d, 3 - d, kFire.first + 20);
  }
  return c;
}

}  // namespace

SpriteSet paintSprites() {
  return {paintShip(), paintShot(), {paintFlash(), paintFireball(11, 61), paintFireball(15, 62), paintFireball(20, 63)}};
}

}  // namespace kv9::content::intro
