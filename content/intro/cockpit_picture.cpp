// kv9demo.001: the cockpit of the ship in the starfield scene. Canopy panes
// of space (colour 15) where the stars fly, a pale blue navigation scope in the
// middle where the vector box turns, a monitor on the right for the block
// picture, the warp lamp on the top console and a dashboard of brushed blue
// metal with gauges and buttons. Also the monitor's block picture: the
// group's raven.

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "content/intro/cockpit_layout.h"
#include "content/intro/intro_pictures.h"
#include "content/pictures/bevel.h"
#include "content/pictures/caption_font.h"
#include "content/pictures/family.h"
#include "content/pictures/noise.h"
#include "content/pictures/paint.h"
#include "content/pictures/shapes.h"

namespace kv9::content::intro {
namespace {

using namespace pictures;
using namespace cockpit;

constexpr int kBlack = 0, kOutline = 1, kRivet = 2, kLampRed = 3, kLampAmber = 4, kLabel = 5, kLabelShadow = 6,
              kGlow = 9, kEye = 11;
constexpr Family kMetal{32, 48};
constexpr Family kDark{80, 16};
constexpr Family kScreen{96, 32};
constexpr Family kGauge{128, 16};
constexpr Family kFeather{160, 32};
constexpr Family kBeak{192, 16};
constexpr Family kRed{208, 16};
constexpr Family kAmber{224, 16};
constexpr Family kNebula{240, 15};

void setPalette(Palette& p) {
  p.set(kBlack, {0, 0, 0});
  p.set(kOutline, {4, 8, 20});
  p.set(kRivet, {200, 216, 240});
  p.set(kLampRed, {252, 64, 40});
  p.set(kLampAmber, {252, 176, 40});
  p.set(kLabel, {176, 200, 236});
  p.set(kLabelShadow, {8, 16, 40});
  p.set(kGlow, {24, 60, 32});  // the warp lamp while it is off
  p.set(kRemark, {252, 72, 32});
  p.set(kEye, {252, 252, 200});
  p.set(kBoxLine, {12, 24, 96});
  p.set(kSpace, {0, 0, 20});
  p.set(kStar, {140, 168, 236});
  setRamp(p, kMetal, {{8, 12, 32}, {36, 48, 88}, {84, 100, 148}, {156, 172, 212}, {224, 232, 252}});
  setRamp(p, kDark, {{2, 4, 12}, {16, 22, 44}, {40, 52, 84}});
  setRamp(p, kScreen, {{0, 8, 16}, {8, 40, 64}, {40, 120, 140}, {160, 236, 236}});
  setRamp(p, kGauge, {{12, 12, 20}, {60, 60, 72}, {216, 216, 224}});
  setRamp(p, kFeather, {{0, 0, 12}, {12, 16, 56}, {40, 56, 128}, {112, 148, 220}, {220, 236, 252}});
  setRamp(p, kBeak, {{16, 16, 24}, {72, 76, 96}, {188, 192, 212}});
  setRamp(p, kRed, {{40, 0, 0}, {200, 24, 16}, {252, 200, 160}});
  setRamp(p, kAmber, {{48, 24, 0}, {220, 140, 16}, {252, 240, 176}});
  setRamp(p, kNebula, {{0, 0, 20}, {20, 8, 44}, {44, 16, 72}});
}

// Brushed metal lit from above: a vertical ramp with faint horizontal streaks.
int metalAt(double t, int x, int y) {
  t += 0.06 * (valueNoise(x / 9.0, y, 3.0, 21) - 0.5);
  return shade(kMetal, std::clamp(t, 0.0, 1.0), x, y);
}

void metalRect(Canvas& c, int x1, int y1, int x2, int y2, double top, double bottom) {
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) c.set(x, y, metalAt(top + (bottom - top) * (y - y1) / std::max(1, y2 - y1), x, y));
}

void rivet(Canvas& c, int x, int y) {
  c.set(x, y, kRivet);
  c.set(x + 1, y + 1, kOutline);
}

void lamp(Canvas& c, int cx, int cy, Family f, int core) {
  for (int y = cy - 3; y <= cy + 3; ++y)
    for (int x = cx - 3; x <= cx + 3; ++x) {
      const double d = std::hypot(x - cx, y - cy);
      if (d <= 3.2) c.set(x, y, d <= 1.2 && core >= 0 ? core : shade(f, 1.0 - d / 3.4 - (x + y - cx - cy) * 0.05, x, y));
    }
}

void paintTopConsole(Canvas& c) {
  metalRect(c, 0, 1, 319, 19, 0.55, 0.25);
  c.hline(0, 319, 19, kOutline);
  for (int x = 6; x < 320; x += 28) rivet(c, x, 4);
  // The lamp bank: red, amber, the warp lamp in the middle, amber, red.
  bevelBox(c, 120, 3, 198, 17, kMetal.first + 4, kMetal.last() - 6, 1);
  for (int y = 4; y <= 16; ++y) c.hline(121, 197, y, kDark.first + 3);
  lamp(c, 132, 10, kRed, -1);
  lamp(c, 146, 10, kAmber, -1);
  lamp(c, 172, 10, kAmber, -1);
  lamp(c, 186, 10, kRed, -1);
  for (int y = 6; y <= 14; ++y)
    for (int x = 155; x <= 163; ++x)
      if (std::hypot(x - kGlowX, y - kGlowY) <= 4.2) c.set(x, y, kGlow);
  c.set(kGlowX, kGlowY, kGlow);
  drawText(c, 206, 2, "WARP", kLabel, kLabelShadow);
  drawText(c, 78, 2, "NAV", kLabel, kLabelShadow);
}

// Deep space behind the canopy with a faint violet nebula low on the left;
// the panes that the stars fly across are colour 15 throughout.
void paintCanopy(Canvas& c) {
  for (int y = kWindowTop; y <= kWindowBottom; ++y) c.hline(0, 319, y, kSpace);
  // The canopy's frame: rounded upper corners and two struts.
  Mask frame(320, 200);
  const std::array<Point, 3> left = {{{0, 20}, {30, 20}, {0, 52}}};
  const std::array<Point, 3> right = {{{320, 20}, {290, 20}, {320, 52}}};
  fillPolygon(frame, left);
  fillPolygon(frame, right);
  const std::array<Point, 4> strutL = {{{60, 20}, {68, 20}, {50, 101}, {40, 101}}};
  const std::array<Point, 4> strutR = {{{252, 20}, {260, 20}, {282, 101}, {272, 101}}};
  fillPolygon(frame, strutL);
  fillPolygon(frame, strutR);
  paintMask(c, frame.dilated(1), 0, 0, kOutline);
  paintMask(c, frame, 0, 0, [](int x, int y) { return metalAt(0.3 + 0.3 * (x % 7 == 0) - 0.2 * (y - 20) / 80.0, x, y); });
}

void paintScope(Canvas& c) {
  // The bezel, then the screen: colours 159 and 14 dithered half and half,
  // so that the box's lines show in either colour and a remark in 159 too;
  // scale marks along its edges in colour 14.
  metalRect(c, kBoxX1 - 6, kBoxY1 - 6, kScopeX2 + 6, kBoxY2 + 6, 0.75, 0.35);
  bevelBox(c, kBoxX1 - 6, kBoxY1 - 6, kScopeX2 + 6, kBoxY2 + 6, kMetal.last() - 2, kMetal.first + 2, 2);
  bevelBox(c, kBoxX1 - 2, kBoxY1 - 2, kScopeX2 + 2, kBoxY2 + 2, kMetal.first + 2, kMetal.last() - 2, 2);
  for (int y = kBoxY1; y <= kBoxY2; ++y)
    for (int x = kBoxX1; x <= kScopeX2; ++x) c.set(x, y, (x + y) % 2 ? kBoxLine : kStar);
  for (int x = kBoxX1 + 6; x < kScopeX2; x += 12) {
    c.vline(x, kBoxY1, kBoxY1 + 3, kBoxLine);
    c.vline(x, kBoxY2 - 3, kBoxY2, kBoxLine);
  }
  for (int y = kBoxY1 + 5; y < kBoxY2; y += 12) {
    c.hline(kBoxX1, kBoxX1 + 3, y, kBoxLine);
    c.hline(kScopeX2 - 3, kScopeX2, y, kBoxLine);
  }
  c.frameRect(kBoxX1, kBoxY1, kScopeX2, kBoxY2, kBoxLine);
  // Corner marks of the scope's sight.
  for (int i = 0; i < 5; ++i) {
    c.set(kBoxX1 + 2 + i, kBoxY1 + 2, kBoxLine);
    c.set(kBoxX1 + 2, kBoxY1 + 2 + i, kBoxLine);
    c.set(kScopeX2 - 2 - i, kBoxY2 - 2, kBoxLine);
    c.set(kScopeX2 - 2, kBoxY2 - 2 - i, kBoxLine);
  }
  for (int x = kBoxX1 - 4; x <= kScopeX2 + 4; x += 16) rivet(c, x + 2, kBoxY2 + 4);
}

void gauge(Canvas& c, int cx, int cy, int r, double needle) {
  for (int y = cy - r - 2; y <= cy + r + 2; ++y)
    for (int x = cx - r - 2; x <= cx + r + 2; ++x) {
      const double d = std::hypot(x - cx, y - cy);
      if (d <= r + 2 && d > r) c.set(x, y, shade(kMetal, 0.5 - (x - cx + y - cy) / (2.5 * r), x, y));
      else if (d <= r) c.set(x, y, shade(kGauge, 0.15 + 0.25 * (1 - d / r), x, y));
    }
  for (int k = 0; k <= 8; ++k) {
    const double a = std::numbers::pi * (0.75 + 1.5 * k / 8);
    c.set(cx + static_cast<int>(std::lround(std::cos(a) * (r - 2))), cy + static_cast<int>(std::lround(std::sin(a) * (r - 2))),
          kGauge.last());
  }
  const double a = std::numbers::pi * (0.75 + 1.5 * needle);
  c.line(cx, cy, cx + static_cast<int>(std::lround(std::cos(a) * (r - 3))),
         cy + static_cast<int>(std::lround(std::sin(a) * (r - 3))), kLampRed);
  c.set(cx, cy, kRivet);
}

void paintDashboard(Canvas& c) {
  metalRect(c, 0, kWindowBottom + 1, 319, 199, 0.7, 0.2);
  c.hline(0, 319, kWindowBottom + 1, kMetal.last());
  c.hline(0, 319, kWindowBottom + 2, kMetal.last() - 8);
  // Panel seams.
  for (int x : {88, 236}) {
    c.vline(x, 110, 199, kDark.first + 2);
    c.vline(x + 1, 110, 199, kMetal.last() - 10);
  }
  c.hline(0, 319, 184, kDark.first + 2);
  c.hline(0, 319, 185, kMetal.last() - 12);
  gauge(c, 26, 136, 15, 0.3);
  gauge(c, 64, 136, 15, 0.8);
  drawText(c, 12, 154, "SCHUB", kLabel, kLabelShadow);
  // A row of buttons under the scope, alternately lit.
  for (int i = 0; i < 8; ++i) {
    const int x = 98 + 16 * i, y = 126;
    bevelBox(c, x, y, x + 11, y + 9, kMetal.last() - 4, kDark.first + 2, 1);
    const Family f = i % 3 == 0 ? kRed : kAmber;
    for (int yy = y + 1; yy <= y + 8; ++yy)
      for (int xx = x + 1; xx <= x + 10; ++xx) c.set(xx, yy, shade(f, i % 2 ? 0.25 : 0.75 - (yy - y) * 0.05, xx, yy));
  }
  // A throttle lever in its slot.
  c.fillRect(120, 150, 200, 156, kDark.first + 1);
  bevelBox(c, 119, 149, 201, 157, kDark.first, kMetal.last() - 6, 1);
  metalRect(c, 146, 144, 156, 162, 0.95, 0.4);
  c.frameRect(145, 143, 157, 163, kOutline);
  drawText(c, 100, 164, "ANTRIEB", kLabel, kLabelShadow);
  for (int x = 4; x < 320; x += 22) {
    rivet(c, x, 190);
    rivet(c, x + 8, 196);
  }
  drawText(c, 8, 166, "RVX-1", kLampAmber, kLabelShadow);
}

// The monitor's own picture (under the block picture later): a radar with a
// sweep and a few blips.
void paintMonitor(Canvas& c) {
  metalRect(c, kMonitorX1 - 5, kMonitorY1 - 5, kMonitorX2 + 5, kMonitorY2 + 5, 0.8, 0.3);
  bevelBox(c, kMonitorX1 - 5, kMonitorY1 - 5, kMonitorX2 + 5, kMonitorY2 + 5, kMetal.last() - 2, kMetal.first + 2, 2);
  bevelBox(c, kMonitorX1 - 2, kMonitorY1 - 2, kMonitorX2 + 2, kMonitorY2 + 2, kMetal.first + 2, kMetal.last() - 2, 2);
  const double cx = (kMonitorX1 + kMonitorX2) / 2.0, cy = (kMonitorY1 + kMonitorY2) / 2.0;
  for (int y = kMonitorY1; y <= kMonitorY2; ++y)
    for (int x = kMonitorX1; x <= kMonitorX2; ++x) {
      const double dx = x - cx, dy = y - cy, d = std::hypot(dx, dy);
      double t = 0.12 - d / 400.0;
      // The sweep's fading trail behind its leading edge.
      double a = std::atan2(dy, dx) + std::numbers::pi * 0.25;
      if (a < 0) a += 2 * std::numbers::pi;
      if (d < 33) t += 0.45 * std::exp(-a * 1.6);
      if (std::abs(d - 12) < 0.5 || std::abs(d - 24) < 0.5 || (std::abs(dx) < 0.5 && d < 33) ||
          (std::abs(dy) < 0.5 && d < 33))
        t += 0.25;
      if ((y - kMonitorY1) % 2 == 1) t *= 0.8;  // scan lines
      c.set(x, y, shade(kScreen, std::clamp(t, 0.0, 1.0), x, y));
    }
  for (const auto& [bx, by] : std::array<std::pair<int, int>, 3>{{{252, 118}, {284, 146}, {262, 156}}}) {
    c.set(bx, by, kScreen.last());
    c.set(bx + 1, by, kScreen.last() - 4);
  }
}

}  // namespace

Canvas paintCockpitPicture() {
  Canvas c(320, 200, 256);
  setPalette(c.palette());
  c.fill(kBlack);
  paintTopConsole(c);
  paintCanopy(c);
  paintDashboard(c);
  paintScope(c);
  paintMonitor(c);
  c.hline(0, 319, 0, kBlack);
  return c;
}

Canvas paintMonitorBlock(const Palette& cockpitPalette) {
  const int w = kMonitorX2 - kMonitorX1 + 1, h = kMonitorY2 - kMonitorY1 + 1;
  Canvas c(w, h, 256);
  c.palette() = cockpitPalette;
  // The screen glows dark blue, brighter towards the middle.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      double t = 0.5 - std::hypot(x - 40.0, y - 32.0) / 90.0;
      if (y % 2 == 1) t *= 0.75;
      c.set(x, y, shade(kFeather, std::clamp(t, 0.0, 1.0) * 0.55, x, y));
    }
  // The raven's head in profile, looking right: black feathers with a blue
  // sheen, lit from the upper left, ruffled throat feathers and a heavy beak.
  Mask head(w, h);
  fillEllipse(head, 31, 25, 14, 12.5);
  const std::array<Point, 9> neck = {{{18, 28}, {44, 30}, {47, 38}, {43, 40}, {48, 45}, {44, 47}, {52, 56}, {60, 60}, {8, 60}}};
  fillPolygon(head, neck);
  Mask beak(w, h);
  const std::array<Point, 7> beakShape = {{{41, 17}, {54, 18}, {66, 22}, {75, 29}, {70, 30}, {58, 31}, {42, 34}}};
  fillPolygon(beak, beakShape);
  paintMask(c, head.dilated(1), 0, 0, kOutline);
  paintMask(c, beak.dilated(1), 0, 0, kOutline);
  paintMask(c, head, 0, 0, [](int x, int y) {
    const double dx = (x - 27) / 14.0, dy = (y - 19) / 12.0;
    const double tx = (x - 36) / 10.0, ty = (y - 44) / 10.0;
    const double sheen = std::max(std::exp(-(dx * dx + dy * dy) * 1.8), 0.7 * std::exp(-(tx * tx + ty * ty) * 1.5));
    return shade(kFeather, std::clamp(0.08 + 0.5 * sheen - (y - 25) / 160.0, 0.02, 0.75), x, y);
  });
  // Feather tips down the neck catch the light.
  for (int i = 0; i < 6; ++i) {
    const int fx = 16 + 5 * i, fy = 40 + (i % 2) * 6;
    c.line(fx, fy, fx + 4, fy + 5, kFeather.first + 14);
    c.line(fx + 1, fy, fx + 5, fy + 5, kFeather.first + 6);
  }
  paintMask(c, beak, 0, 0, [](int x, int y) { return shade(kBeak, 0.25 + 0.5 * (1.0 - (y - 17) / 15.0) - (x - 41) / 120.0, x, y); });
  c.line(43, 29, 68, 29, kOutline);  // the beak's parting
  c.line(46, 20, 60, 21, kBeak.last());
  c.fillRect(36, 21, 38, 23, kEye);
  c.set(38, 23, kOutline);
  c.set(37, 22, kOutline);
  drawTextCentred(c, w / 2, h - 15, "RVX", kLampAmber, kOutline);
  c.frameRect(0, 0, w - 1, h - 1, kFeather.first + 10);
  return c;
}

}  // namespace kv9::content::intro
