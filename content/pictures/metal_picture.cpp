// metall4.pcx: a polished chrome apple on a mirror-tiled floor under a dusk
// sky, with "(Sui)cider" bent from chrome tubes. Every metal pixel mirrors
// the same surroundings: sky above the horizon, the tiled floor below.

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "content/pictures/dither.h"
#include "content/pictures/family.h"
#include "content/pictures/noise.h"
#include "content/pictures/paint.h"
#include "content/pictures/pictures.h"
#include "content/pictures/shapes.h"
#include "content/pictures/sparkle.h"
#include "content/pictures/tube_letters.h"

namespace kv9::pictures {

namespace {

constexpr Family kChromeSky{6, 59};  // from 6: colour 5 is left black
constexpr Family kChromeGround{65, 64};
constexpr Family kDusk{129, 48};
constexpr Family kTileDark{177, 16};
constexpr Family kTileLight{193, 16};
constexpr Family kLeaf{209, 16};
constexpr Family kStem{225, 16};
constexpr int kBlack = 0, kSpark = 255;

constexpr int kHorizon = 138;
constexpr double kAppleX = 160, kAppleY = 112, kAppleR = 46;

void setPalette(Palette& p) {
  p.set(kBlack, {0, 0, 0});
  setRamp(p, kChromeSky, {{0, 4, 36}, {24, 56, 160}, {96, 156, 236}, {200, 228, 252}, {252, 252, 252}});
  setRamp(p, kChromeGround, {{16, 6, 2}, {84, 36, 12}, {180, 100, 40}, {236, 180, 108}, {252, 236, 200}});
  setRamp(p, kDusk, {{4, 0, 24}, {36, 8, 72}, {112, 24, 104}, {204, 64, 88}, {252, 152, 72}, {252, 216, 140}});
  setRamp(p, kTileDark, {{0, 0, 8}, {20, 16, 48}, {48, 40, 84}});
  setRamp(p, kTileLight, {{16, 12, 40}, {80, 72, 124}, {164, 156, 200}});
  setRamp(p, kLeaf, {{0, 24, 4}, {24, 100, 20}, {120, 200, 56}, {220, 248, 160}});
  setRamp(p, kStem, {{12, 4, 0}, {72, 36, 12}, {152, 96, 48}, {220, 180, 120}});
  for (int i = 241; i < 255; ++i) p.set(i, {252, 252, 252});
  p.set(kSpark, {252, 252, 252});
}

// What a mirror with normal n (x right, y down, z towards the viewer) shows.
// `tilt` lets the viewer look down onto the scene a little; `rim` darkens
// the surface where it turns away, which rounds the shape.
int reflect(double nx, double ny, double nz, int x, int y, double tilt = 0.0, double rim = 0.0) {
  const double dim = 1.0 - rim * (1.0 - std::sqrt(std::max(nz, 0.0)));
  const double vx = 0, vy = tilt, vz = -std::sqrt(1 - tilt * tilt);
  const double dot = vx * nx + vy * ny + vz * nz;
  const double rx = vx - 2 * dot * nx, ry = vy - 2 * dot * ny, rz = vz - 2 * dot * nz;
  const double up = -ry;
  // Two studio lights leave bright spots.
  const double l1 = (-0.45 * rx + 0.55 * up + 0.70 * rz), l2 = (0.62 * rx + 0.25 * up + 0.74 * rz);
  if (l1 > 0.985 || l2 > 0.993) return kSpark;
  if (up > 0) {
    double t = 1.0 - std::pow(up, 0.55) * 0.82;
    t += 0.25 * std::max(0.0, l1 - 0.8);
    return shade(kChromeSky, t * dim, x, y);
  }
  const double down = -up;
  double t = 0.18 + 0.82 * std::pow(std::min(1.0, down * 1.5), 0.8);
  // The tiled floor as the mirror sees it, fading out towards the horizon
  // where the tiles would be too small to show.
  const double u = rx / std::max(down, 0.05), v = (rz + 1.5) / std::max(down, 0.05);
  const bool dark = (static_cast<int>(std::floor(u * 0.8 + 50)) + static_cast<int>(std::floor(v * 0.8 + 50))) & 1;
  const double contrast = std::clamp((down - 0.12) * 3.0, 0.0, 0.3);
  if (dark) t *= 1.0 - contrast;
  return shade(kChromeGround, t * dim, x, y);
}

void paintSky(Canvas& c) {
  for (int y = 0; y <= kHorizon; ++y)
    for (int x = 0; x < 320; ++x) {
      double t = std::pow(double(y) / kHorizon, 1.4);
      // A glow low above the horizon, behind the apple.
      double glow = std::exp(-std::pow((x - kAppleX) / 120.0, 2)) * std::pow(double(y) / kHorizon, 6) * 0.18;
      c.set(x, y, shade(kDusk, t * 0.92 + glow, x, y));
    }
  for (int i = 0; i < 90; ++i) {
    int x = static_cast<int>(random01(i, 1, 3) * 320), y = static_cast<int>(random01(i, 2, 3) * 70);
    c.set(x, y, random01(i, 3, 3) < 0.3 ? kSpark : kChromeSky.first + 44);
  }
}

void paintFloor(Canvas& c) {
  for (int y = kHorizon + 1; y < 200; ++y) {
    const double depth = 40.0 / (y - kHorizon);  // distance along the floor
    for (int x = 0; x < 320; ++x) {
      double wx = (x - 160) * depth / 60.0, wz = depth;
      bool light = (static_cast<int>(std::floor(wx + 100)) + static_cast<int>(std::floor(wz * 1.2))) & 1;
      double t = std::clamp(1.15 - depth / 10.0, 0.0, 1.0);
      c.set(x, y, shade(light ? kTileLight : kTileDark, t, x, y));
    }
  }
  // The horizon fades into the sky's glow.
  for (int y = kHorizon + 1; y < kHorizon + 5; ++y)
    for (int x = 0; x < 320; ++x)
      if (bayer(x, y) > (y - kHorizon) / 5.0) c.set(x, y, shade(kDusk, 0.9, x, y));
}

// The apple's outline radius at angle a (0 at the top, clockwise).
double appleRadius(double a) {
  const double dimple = 0.2 * std::exp(-a * a / 0.09);
  const double bottom = std::pow(std::abs(std::abs(a) - std::numbers::pi), 2);
  const double base = 0.07 * std::exp(-bottom / 0.12);
  return kAppleR * (1.0 + 0.07 * std::cos(a) + 0.06 * std::cos(2 * a) - dimple - base);
}

// Where the apple stands: the mirror axis of its reflection.
const int kFloorContact = static_cast<int>(kAppleY + appleRadius(std::numbers::pi));

// The apple's surface height over its outline, 0 at the edge.
double appleHeight(double x, double y) {
  double dx = x - kAppleX, dy = y - kAppleY;
  double a = std::atan2(dx, -dy);
  double r = appleRadius(a);
  double q = std::hypot(dx, dy) / r;
  // A fixed height scale keeps the middle smooth where the outline angle
  // changes fast.
  return q >= 1 ? 0 : kAppleR * std::sqrt(1 - q * q);
}

void paintApple(Canvas& c, Mask& appleMask) {
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x) {
      double px = x + 0.5, py = y + 0.5;
      if (appleHeight(px, py) <= 0) continue;
      appleMask.set(x, y);
      double gx = (appleHeight(px + 0.5, py) - appleHeight(px - 0.5, py));
      double gy = (appleHeight(px, py + 0.5) - appleHeight(px, py - 0.5));
      double len = std::sqrt(gx * gx + gy * gy + 1);
      c.set(x, y, reflect(-gx / len, -gy / len, 1 / len, x, y, 0.28, 0.9));
    }
}

void paintReflection(Canvas& c, const Mask& appleMask) {
  // The floor mirrors the apple upside down, darker and wavering a little.
  for (int y = kFloorContact; y < 200; ++y) {
    int src = 2 * kFloorContact - y;
    for (int x = 0; x < 320; ++x) {
      int sx = x + static_cast<int>(std::lround(std::sin(y * 0.9) * 0.8));
      if (!appleMask.at(sx, src)) continue;
      int colour = c.at(sx, src);
      auto darker = [&](Family f) {
        int step = static_cast<int>((y - kFloorContact) * 0.5) + 18;
        return std::max(f.first, colour - step);
      };
      if (kChromeSky.contains(colour)) colour = darker(kChromeSky);
      else if (kChromeGround.contains(colour)) colour = darker(kChromeGround);
      else colour = kChromeSky.first + 20;
      if (bayer(x, y) > (y - kFloorContact) / 42.0) c.set(x, y, colour);
    }
  }
  // A soft contact shadow.
  for (int y = kFloorContact - 3; y < kFloorContact + 3; ++y)
    for (int x = 110; x < 210; ++x) {
      double d = std::hypot((x - kAppleX) / 44.0, (y - kFloorContact) / 3.0);
      if (d < 1 && !appleMask.at(x, y) && bayer(x, y) > d * 0.8) c.set(x, y, kBlack);
    }
}

void paintStemAndLeaf(Canvas& c) {
  // Stem: a bent metal rod from the dimple.
  const double topY = kAppleY - appleRadius(0);
  Point prev{kAppleX, topY + 4};
  for (int i = 1; i <= 20; ++i) {
    double t = i / 20.0;
    Point p{kAppleX + 7 * t * t, topY + 4 - 22 * t};
    for (double w = -2; w <= 2; w += 0.5) {
      int colour = shade(kStem, 0.75 - (w + 2) / 5.0, 0, 0);
      c.set(static_cast<int>(p.x + w), static_cast<int>(p.y), colour);
      c.set(static_cast<int>((p.x + prev.x) / 2 + w), static_cast<int>((p.y + prev.y) / 2), colour);
    }
    prev = p;
  }
  // Leaf: two arcs, shaded across its width, with a vein.
  const double lx = kAppleX + 4, ly = topY - 8;
  Mask leaf(320, 200);
  std::vector<Point> outline = arc(lx + 24, ly + 14, 26, 20, 205, 325, 20);
  auto lower = arc(lx + 24, ly - 14, 26, 20, 35, 145, 20);
  outline.insert(outline.end(), lower.begin(), lower.end());
  fillPolygon(leaf, outline);
  paintMask(c, leaf.dilated(1), 0, 0, kBlack);
  paintMask(c, leaf, 0, 0, [&](int x, int y) {
    double across = (y - (ly - 2 - (x - lx) * 0.18)) / 10.0;
    return shade(kLeaf, 0.75 - across * 0.45 + (x - lx) / 120.0, x, y);
  });
  for (int x = static_cast<int>(lx + 2); x < lx + 44; ++x)
    c.set(x, static_cast<int>(ly + 1 - (x - lx) * 0.18 + std::sin((x - lx) / 14.0) * 1.5), kLeaf.first + 3);
}

void paintLettering(Canvas& c) {
  const TubeLettering letters("(Sui)cider", 27, 3.6);
  const int ox = (320 - letters.width()) / 2, oy = 2;
  const Mask m = letters.mask();
  paintMask(c, m.dilated(1), ox + 2, oy + 3, kBlack);
  paintMask(c, m.dilated(1), ox, oy, kBlack);
  for (int y = 0; y < letters.height(); ++y)
    for (int x = 0; x < letters.width(); ++x) {
      TubeSample s = letters.sample(x, y);
      if (s.inside) c.set(ox + x, oy + y, reflect(s.nx, s.ny, s.nz, ox + x, oy + y));
    }
}

}  // namespace

Canvas paintMetal() {
  Canvas c(320, 200, 256);
  setPalette(c.palette());
  paintSky(c);
  paintFloor(c);
  Mask apple(320, 200);
  paintApple(c, apple);
  paintReflection(c, apple);
  paintStemAndLeaf(c);
  paintLettering(c);
  const int glow = kChromeSky.first + 52;
  sparkle(c, 130, 90, 6, kSpark, glow);
  sparkle(c, 196, 128, 4, kSpark, glow);
  sparkle(c, 62, 26, 4, kSpark, glow);
  return c;
}

}  // namespace kv9::pictures
