// art.pcx: the editors' desk at night. Moonlight through the window on the
// left, the monitor's blue glow on the wall and the desk, diskettes, the
// manuscript of the foreword and a steaming mug of coffee.

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "content/pictures/caption_font.h"
#include "content/pictures/dither.h"
#include "content/pictures/family.h"
#include "content/pictures/floppy.h"
#include "content/pictures/noise.h"
#include "content/pictures/paint.h"
#include "content/pictures/pictures.h"
#include "content/pictures/shapes.h"

namespace kv9::pictures {

namespace {

constexpr Family kWall{6, 27};  // from 6: colour 5 is left black
constexpr Family kNight{33, 32};
constexpr Family kMoon{65, 16};
constexpr Family kWood{81, 32};
constexpr Family kPlastic{113, 24};
constexpr Family kScreen{137, 24};
constexpr Family kMug{161, 16};
constexpr Family kRedDisk{177, 8};
constexpr Family kGreyDisk{185, 8};
constexpr Family kMetal{193, 16};
constexpr Family kShadowWood{209, 16};  // window frame and roofs: dark wood to black
constexpr Family kLamp{225, 16};        // warm lit windows across the street
constexpr Family kPaper{241, 8};
constexpr int kBlack = 0, kWhite = 249, kLedGreen = 250, kYellowText = 251, kCyanText = 252;

constexpr int kDeskTop = 128;  // the desk's back edge
constexpr double kGlowX = 206, kGlowY = 84;  // the middle of the screen

void setPalette(Palette& p) {
  p.set(kBlack, {0, 0, 0});
  setRamp(p, kWall, {{4, 4, 16}, {16, 16, 44}, {36, 44, 92}, {72, 100, 156}, {140, 176, 212}});
  setRamp(p, kNight, {{0, 0, 8}, {8, 12, 48}, {28, 40, 100}, {68, 84, 144}});
  setRamp(p, kMoon, {{60, 64, 92}, {180, 184, 176}, {252, 248, 220}});
  setRamp(p, kWood, {{16, 6, 2}, {60, 28, 12}, {124, 68, 32}, {188, 124, 68}, {232, 184, 120}});
  setRamp(p, kPlastic, {{28, 24, 24}, {96, 88, 76}, {176, 168, 148}, {236, 232, 212}});
  setRamp(p, kScreen, {{0, 4, 40}, {8, 24, 140}, {40, 96, 220}, {160, 220, 252}});
  setRamp(p, kMug, {{40, 0, 4}, {140, 16, 24}, {224, 64, 56}, {252, 172, 148}});
  setRamp(p, kRedDisk, {{48, 4, 8}, {200, 40, 32}});
  setRamp(p, kGreyDisk, {{12, 12, 16}, {100, 104, 112}});
  setRamp(p, kMetal, {{40, 44, 56}, {140, 148, 164}, {240, 244, 252}});
  setRamp(p, kShadowWood, {{0, 0, 0}, {24, 12, 8}, {64, 36, 20}, {112, 72, 40}});
  setRamp(p, kLamp, {{120, 60, 8}, {252, 200, 80}, {252, 244, 180}});
  setRamp(p, kPaper, {{96, 104, 132}, {236, 236, 240}});
  p.set(kWhite, {252, 252, 252});
  p.set(kLedGreen, {64, 252, 64});
  p.set(kYellowText, {252, 252, 84});
  p.set(kCyanText, {84, 252, 252});
}

// How much of the monitor's glow reaches (x, y).
double glow(double x, double y) {
  double d = std::hypot((x - kGlowX) / 1.3, y - kGlowY);
  return std::exp(-d / 70.0);
}

void paintWall(Canvas& c) {
  for (int y = 1; y < kDeskTop; ++y)
    for (int x = 0; x < 320; ++x) {
      double t = 0.12 + 0.55 * glow(x, y) + 0.04 * valueNoise(x, y, 6, 11);
      c.set(x, y, shade(kWall, t, x, y));
    }
}

void paintWindow(Canvas& c) {
  const int x1 = 22, y1 = 14, x2 = 126, y2 = 100;
  // Night sky with stars, the moon with its halo, roofs and lit windows.
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) {
      double halo = std::exp(-std::hypot(x - 50.0, y - 36.0) / 16.0) * 0.5;
      c.set(x, y, shade(kNight, (y - y1) / double(y2 - y1) * 0.75 + halo, x, y));
      if (random01(x, y, 21) < 0.006) c.set(x, y, kMoon.last());
    }
  for (int y = 24; y <= 48; ++y)
    for (int x = 38; x <= 62; ++x) {
      double dx = x + 0.5 - 50, dy = y + 0.5 - 36, d = std::hypot(dx, dy);
      if (d > 11.5) continue;
      double light = 0.55 + 0.45 * (-dx - dy) / 16.0 - 0.25 * valueNoise(x, y, 3, 5);
      c.set(x, y, shade(kMoon, light, x, y));
    }
  // Roofs across the street.
  for (int x = x1; x <= x2; ++x) {
    int block = (x - x1) / 13;
    int top = 74 + static_cast<int>(random01(block, 0, 31) * 14);
    bool gable = block % 3 == 1;
    if (gable) top -= 6 - std::abs((x - x1) % 13 - 6);
    for (int y = top; y <= y2; ++y) c.set(x, y, shade(kShadowWood, 0.05, x, y));
    if (block % 4 == 2 && x % 13 == 4) c.vline(x, top - 6, top, shade(kShadowWood, 0.0, x, top));
  }
  for (int i = 0; i < 26; ++i) {
    int wx = x1 + 2 + static_cast<int>(random01(i, 1, 41) * (x2 - x1 - 6));
    int wy = 84 + static_cast<int>(random01(i, 2, 41) * 14);
    if (random01(i, 3, 41) < 0.5) c.fillRect(wx, wy, wx + 1, wy + 1, shade(kLamp, random01(i, 4, 41), wx, wy));
  }
  // Frame and cross bars, lit a little by the monitor from the right.
  auto wood = [&](int x, int y) { return shade(kShadowWood, 0.45 + 0.5 * glow(x, y), x, y); };
  auto bar = [&](int bx1, int by1, int bx2, int by2) {
    for (int y = by1; y <= by2; ++y)
      for (int x = bx1; x <= bx2; ++x) c.set(x, y, wood(x, y));
  };
  bar(x1 - 5, y1 - 5, x2 + 5, y1 - 1);
  bar(x1 - 5, y2 + 1, x2 + 5, y2 + 7);
  bar(x1 - 5, y1 - 5, x1 - 1, y2 + 7);
  bar(x2 + 1, y1 - 5, x2 + 5, y2 + 7);
  bar((x1 + x2) / 2 - 2, y1, (x1 + x2) / 2 + 2, y2);
  bar(x1, 54, x2, 57);
  c.hline(x1 - 6, x2 + 6, y2 + 8, kBlack);  // the sill's shadow
  // A curtain hanging at the left, in soft folds.
  for (int y = 4; y < kDeskTop - 10; ++y)
    for (int x = 0; x < 30; ++x) {
      if (x > 26 - y / 12) continue;
      double fold = 0.5 + 0.5 * std::sin(x * 0.9 + y * 0.03);
      c.set(x, y, shade(kMug, 0.12 + 0.3 * fold + 0.1 * (y / 128.0), x, y));
    }
}

void paintDesk(Canvas& c) {
  for (int y = kDeskTop; y < 200; ++y)
    for (int x = 0; x < 320; ++x) {
      // Grain runs along the desk, bending a little.
      double grain = valueNoise(x * 0.08, y * 1.4 + std::sin(x * 0.02) * 3, 1.0, 7);
      double ring = 0.5 + 0.5 * std::sin(grain * 14.0);
      double light = 0.16 + 0.55 * glow(x, y - 30) + 0.2 * ring + 0.1 * (y - kDeskTop) / 72.0;
      c.set(x, y, shade(kWood, light, x, y));
    }
  c.hline(0, 319, kDeskTop, shade(kWood, 0.85, 0, 0));
  // The moonlight falls through the window onto the desk's left side.
  for (int y = kDeskTop + 2; y < 190; ++y)
    for (int x = 0; x < 320; ++x) {
      double sx = x - (y - kDeskTop) * 0.9;
      if (sx < 10 || sx > 90 || std::abs(sx - 50) < 2) continue;
      int colour = c.at(x, y);
      if (kWood.contains(colour) && bayer(x, y) < 0.7) c.set(x, y, std::min(kWood.last(), colour + 5));
    }
}

void paintMonitor(Canvas& c) {
  // Stand, case, bezel and the screen with the editor on it.
  for (int y = 118; y < 136; ++y)
    for (int x = 176 - (y - 118) / 2; x <= 236 + (y - 118) / 2; ++x)
      c.set(x, y, shade(kPlastic, 0.35 - (y - 118) / 60.0 + (x - 170) / 300.0, x, y));
  c.hline(166, 246, 136, kBlack);
  const int x1 = 150, y1 = 36, x2 = 262, y2 = 124;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) {
      double t = 0.72 - 0.25 * double(x - x1) / (x2 - x1) - 0.15 * double(y - y1) / (y2 - y1);
      if (x - x1 < 2 || y - y1 < 2) t = 0.95;
      if (x2 - x < 2 || y2 - y < 2) t = 0.25;
      c.set(x, y, shade(kPlastic, t, x, y));
    }
  c.frameRect(x1 - 1, y1 - 1, x2 + 1, y2 + 1, kBlack);
  // The screen: a rounded glass with an editor and the foreword being written.
  const int sx1 = 160, sy1 = 45, sx2 = 252, sy2 = 110;
  Mask glass(320, 200);
  const double r = 6;
  std::vector<Point> outline;
  for (auto [cx, cy, a0] : {std::array<double, 3>{sx2 - r, sy1 + r, -90}, {sx2 - r, sy2 - r, 0}, {sx1 + r, sy2 - r, 90},
                            {sx1 + r, sy1 + r, 180}}) {
    auto corner = arc(cx, cy, r, r, a0, a0 + 90, 6);
    outline.insert(outline.end(), corner.begin(), corner.end());
  }
  fillPolygon(glass, outline);
  paintMask(c, glass.dilated(1), 0, 0, shade(kPlastic, 0.1, 0, 0));
  paintMask(c, glass, 0, 0, [&](int x, int y) {
    double edge = std::min({x - sx1, sx2 - x, y - sy1, sy2 - y}) / 12.0;
    return shade(kScreen, 0.28 + 0.12 * std::min(edge, 1.0), x, y);
  });
  // Editor: title bar, lines of text, the cursor.
  c.fillRect(sx1 + 3, sy1 + 3, sx2 - 3, sy1 + 6, kCyanText);
  for (int x = sx1 + 5; x < sx1 + 40; x += 3) c.set(x, sy1 + 4, kScreen.first + 2);
  int y = sy1 + 10;
  for (int line = 0; line < 10 && y < sy2 - 5; ++line, y += 5) {
    int x = sx1 + 6;
    int end = sx2 - 8 - static_cast<int>(random01(line, 0, 51) * (line % 4 == 3 ? 50 : 14));
    while (x < end) {
      int word = 2 + static_cast<int>(random01(line, x, 52) * 8);
      for (int i = 0; i < word && x + i < end; ++i)
        if (random01(x + i, line, 53) < 0.8) c.fillRect(x + i, y, x + i, y + 1, line == 0 ? kYellowText : kWhite);
      x += word + 2;
    }
    if (line == 9 || y + 5 >= sy2 - 5) c.fillRect(x, y, x + 2, y + 2, kYellowText);
  }
  // Reflection of the room on the glass.
  for (int i = 0; i < 14; ++i) c.set(sx1 + 8 + i, sy1 + 10 + i / 2, shade(kScreen, 0.9, 0, 0));
  // Power light and the maker's badge.
  c.fillRect(250, 116, 252, 117, kLedGreen);
  c.hline(196, 214, 117, shade(kPlastic, 0.15, 0, 0));
}

void paintKeyboard(Canvas& c) {
  // A slab lying on the desk, seen from above and in front.
  const Point top[] = {{146, 146}, {266, 146}, {276, 166}, {136, 166}};
  Mask slab(320, 200);
  fillPolygon(slab, top);
  paintMask(c, slab.dilated(1), 2, 3, kBlack);
  paintMask(c, slab, 0, 0, [](int x, int y) { return shade(kPlastic, 0.5 + 0.3 * glow(x, y - 40), x, y); });
  c.fillRect(137, 167, 275, 169, shade(kPlastic, 0.25, 0, 0));
  for (int row = 0; row < 4; ++row) {
    int y = 149 + row * 4;
    double left = 146 - (y - 146) * 0.5 + 4, right = 266 + (y - 146) * 0.5 - 4;
    for (double x = left; x + 4 < right; x += 6) {
      bool space = row == 3 && x > 180 && x < 228;
      if (space) continue;
      c.fillRect(static_cast<int>(x), y, static_cast<int>(x) + 4, y + 2, shade(kPlastic, 0.82, 0, 0));
      c.hline(static_cast<int>(x), static_cast<int>(x) + 4, y + 3, shade(kPlastic, 0.3, 0, 0));
    }
    if (row == 3) {
      c.fillRect(184, y, 226, y + 2, shade(kPlastic, 0.82, 0, 0));
      c.hline(184, 226, y + 3, shade(kPlastic, 0.3, 0, 0));
    }
  }
}

void paintDisks(Canvas& c) {
  // A small pile lying on the desk: each disk a flat slab with its shutter.
  struct Flat {
    int x, y;
    Family f;
  };
  static constexpr std::array<Flat, 4> pile = {{{34, 154, kGreyDisk}, {38, 150, kRedDisk}, {32, 146, kScreen},
                                                 {37, 142, kGreyDisk}}};
  for (const Flat& d : pile) {
    const Point face[] = {{double(d.x + 8), double(d.y)}, {double(d.x + 52), double(d.y)},
                          {double(d.x + 48), double(d.y + 12)}, {double(d.x), double(d.y + 12)}};
    Mask m(320, 200);
    fillPolygon(m, face);
    c.fillRect(d.x, d.y + 12, d.x + 48, d.y + 13, shade(d.f, 0.1, 0, 0));
    paintMask(c, m, 0, 0, [&](int x, int y) { return shade(d.f, 0.45 + 0.3 * (x - d.x) / 60.0, x, y); });
    c.fillRect(d.x + 20, d.y + 1, d.x + 34, d.y + 5, shade(kMetal, 0.7, 0, 0));
    c.fillRect(d.x + 14, d.y + 7, d.x + 36, d.y + 11, shade(kPaper, 0.9, 0, 0));
  }
  // One disk leans against the monitor, label out.
  static constexpr std::array<uint8_t, 4> body = {kScreen.first + 2, kScreen.first + 6, kScreen.first + 10,
                                                  kScreen.first + 14};
  static constexpr std::array<uint8_t, 3> metal = {kMetal.first + 4, kMetal.first + 9, kMetal.first + 14};
  FloppyStyle style{body, metal};
  style.outline = kBlack;
  style.window = kScreen.first;
  style.label = kPaper.last();
  style.labelLines = kPaper.first + 3;
  style.labelInk = kMug.first + 9;
  drawFloppy(c, 110, 96, 34, style, "KV9");
}

void paintManuscript(Canvas& c) {
  // Sheets of the foreword, one over the other, with lines of handwriting.
  for (int sheet = 0; sheet < 2; ++sheet) {
    double ox = 70 + sheet * 10, oy = 170 + sheet * 4;
    const Point p[] = {{ox, oy}, {ox + 62, oy - 3}, {ox + 70, oy + 26}, {ox + 4, oy + 30}};
    Mask m(320, 200);
    fillPolygon(m, p);
    paintMask(c, m.dilated(1), 1, 2, kShadowWood.first + 1);
    paintMask(c, m, 0, 0, [&](int x, int y) { return shade(kPaper, 0.55 + 0.4 * glow(x, y - 60), x, y); });
    if (sheet == 1)
      for (int line = 0; line < 6; ++line) {
        double ly = oy + 4 + line * 4;
        for (double lx = ox + 6 + line * 0.7; lx < ox + 56 + line; lx += 1) {
          double wave = std::sin(lx * 1.3 + line) * 0.8;
          if (random01(static_cast<int>(lx), line, 61) < 0.75)
            c.set(static_cast<int>(lx), static_cast<int>(ly - (lx - ox) * 0.045 + wave), kScreen.first + 6);
        }
      }
  }
}

void paintMug(Canvas& c) {
  const double cx = 288, top = 140, bottom = 172, rx = 13, ry = 4;
  // Handle first, the body covers its roots.
  for (double a = -80; a <= 80; a += 2) {
    double rad = a * std::numbers::pi / 180;
    for (double w = -2; w <= 2; w += 0.5) {
      double px = cx + rx + (8 + w) * std::cos(rad) - 2, py = (top + bottom) / 2 + (9 + w) * std::sin(rad);
      c.set(static_cast<int>(px), static_cast<int>(py), shade(kMug, 0.35 - w * 0.08 - a / 400.0, 0, 0));
    }
  }
  for (int y = static_cast<int>(top); y <= static_cast<int>(bottom + ry); ++y)
    for (int x = static_cast<int>(cx - rx); x <= static_cast<int>(cx + rx); ++x) {
      double u = (x + 0.5 - cx) / rx;
      if (std::abs(u) > 1) continue;
      double floor = bottom + ry * std::sqrt(1 - u * u);
      if (y > floor) continue;
      // Cylinder lit by the monitor from the left, with a glossy streak.
      double light = 0.55 - 0.4 * u + 0.3 * std::exp(-std::pow((u + 0.45) / 0.12, 2));
      c.set(x, y, shade(kMug, light, x, y));
    }
  // Rim and coffee.
  for (int y = static_cast<int>(top - ry); y <= static_cast<int>(top + ry); ++y)
    for (int x = static_cast<int>(cx - rx); x <= static_cast<int>(cx + rx); ++x) {
      double u = (x + 0.5 - cx) / rx, v = (y + 0.5 - top) / ry;
      double d = u * u + v * v;
      if (d > 1) continue;
      c.set(x, y, d > 0.7 ? shade(kMug, 0.8 - u * 0.3, x, y) : shade(kWood, 0.05 + 0.1 * (1 - d), x, y));
    }
  // Steam, thin and half transparent: it brightens whatever lies behind it.
  for (int strand = 0; strand < 2; ++strand)
    for (int y = static_cast<int>(top) - 6; y > 100; --y) {
      double x = cx - 4 + strand * 7 + 3.5 * std::sin(y * 0.16 + strand * 2.0) * (top - y) / 30.0;
      double fade = (top - y) / (top - 100.0);
      for (int dx = 0; dx < 2; ++dx) {
        int px = static_cast<int>(x) + dx;
        if (bayer(px, y) < fade * 0.8) continue;
        int colour = c.at(px, y);
        if (kWall.contains(colour)) c.set(px, y, std::min(kWall.last(), colour + 10));
        if (kWood.contains(colour)) c.set(px, y, std::min(kWood.last(), colour + 6));
      }
    }
}

void paintCalendar(Canvas& c) {
  // The wall calendar, open at the month of the issue.
  const int x1 = 272, y1 = 18, x2 = 312, y2 = 78;
  c.fillRect(x1 + 2, y1 + 2, x2 + 2, y2 + 2, kWall.first);
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) c.set(x, y, shade(kPaper, 0.35 + 0.45 * glow(x, y) + 0.1, x, y));
  c.fillRect(x1, y1, x2, y1 + 13, kMug.first + 9);
  drawTextCentred(c, (x1 + x2) / 2 + 1, y1 - 2, "1995", kWhite);
  c.hline(x1 + 4, x2 - 4, y1 - 2, shade(kMetal, 0.6, 0, 0));
  for (int week = 0; week < 5; ++week)
    for (int day = 0; day < 7; ++day) {
      int n = week * 7 + day - 6;  // 1 January 1995 was a Sunday
      if (n < 1 || n > 31) continue;
      int x = x1 + 3 + day * 5, y = y1 + 18 + week * 11;
      c.fillRect(x, y, x + 2, y + 1, day == 6 ? kMug.first + 10 : kScreen.first + 3);
    }
  // The deadline, circled.
  for (int a = 0; a < 360; a += 15) {
    double r = a * std::numbers::pi / 180;
    c.set(static_cast<int>(x1 + 3 + 5 * 5 + 1 + 4 * std::cos(r)), static_cast<int>(y1 + 18 + 2 * 11 + 1 + 3.5 * std::sin(r)),
          kMug.first + 12);
  }
}

}  // namespace

Canvas paintForeword() {
  Canvas c(320, 200, 256);
  setPalette(c.palette());
  paintWall(c);
  paintWindow(c);
  paintDesk(c);
  paintMonitor(c);
  paintKeyboard(c);
  paintDisks(c);
  paintManuscript(c);
  paintMug(c);
  paintCalendar(c);
  // The loader starts one row down; the top row stays black.
  c.hline(0, 319, 0, kBlack);
  return c;
}

}  // namespace kv9::pictures
