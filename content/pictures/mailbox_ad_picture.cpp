// kvwerb2.pcx: a poster for the magazine's mailbox. Everything that must be
// read sits in the top 350 rows, which an EGA card still shows, and the
// colours keep their brightness apart for monochrome cards.

#include <array>
#include <cmath>
#include <numbers>
#include <span>
#include <string_view>

#include "content/pictures/bevel.h"
#include "content/pictures/caption_font.h"
#include "content/pictures/chrome.h"
#include "content/pictures/logo_font.h"
#include "content/pictures/paint.h"
#include "content/pictures/pictures.h"
#include "content/pictures/shapes.h"

namespace kv9::pictures {

namespace {

// Index 5 has no name, so that no shape picks the entry that the reader blackens.
constexpr int kBlack = 0, kMaroon = 1, kRed = 2, kOrange = 3, kYellow = 4, kNavy = 6, kBlue = 7, kIce = 8,
              kDarkGrey = 9, kGrey = 10, kWhite = 11, kGreen = 12, kDarkGreen = 13, kPurple = 14, kSilver = 15;

void setPalette(Palette& p) {
  p.set(kBlack, {0, 0, 0});
  p.set(kMaroon, {124, 0, 8});
  p.set(kRed, {216, 28, 36});
  p.set(kOrange, {252, 136, 0});
  p.set(kYellow, {252, 232, 60});
  p.set(5, {0, 0, 0});  // forced to black by the reader, left unused
  p.set(kNavy, {16, 24, 96});
  p.set(kBlue, {40, 84, 204});
  p.set(kIce, {128, 184, 252});
  p.set(kDarkGrey, {72, 72, 84});
  p.set(kGrey, {148, 148, 160});
  p.set(kWhite, {252, 252, 252});
  p.set(kGreen, {52, 212, 72});
  p.set(kDarkGreen, {16, 92, 32});
  p.set(kPurple, {116, 36, 136});
  p.set(kSilver, {208, 208, 220});
}

// Rays of two reds fanning out from a point behind the modem.
void paintSunburst(Canvas& c) {
  // The centre lies inside the modem's body, which is painted over it later.
  const double cx = 520, cy = 230;
  static constexpr std::array<uint8_t, 3> light = {kRed, kRed, kMaroon};
  static constexpr std::array<uint8_t, 3> dark = {kMaroon, kMaroon, kBlack};
  for (int y = 1; y < 480; ++y)
    for (int x = 0; x < 640; ++x) {
      // Measures the angle in 28 units to a full turn, from -14 to 14, so that every unit is one
      // ray.
      double a = std::atan2(y - cy, x - cx) / (2 * std::numbers::pi) * 28.0;
      // The distance sets the position on the ramp. The bottom left corner is the farthest at
      // about 600 / 620 = 0.97, so both kinds of ray darken towards the edges.
      double fall = std::min(1.0, std::hypot(x - cx, (y - cy) * 1.2) / 620.0);
      // fmod keeps the sign of its argument, so 28 is added first: -3.5 becomes 24.5, which leaves
      // 0.5 and is lit. An even number of units also lets light and dark alternate across the seam
      // at the left.
      bool lit = std::fmod(a + 28.0, 2.0) < 1.0;
      c.set(x, y, dither(lit ? light : dark, fall, x, y));
    }
}

void paintLogo(Canvas& c) {
  static constexpr std::array<uint8_t, 5> sky = {kNavy, kBlue, kIce, kWhite, kWhite};
  static constexpr std::array<uint8_t, 4> ground = {kMaroon, kOrange, kYellow, kWhite};
  static constexpr std::array<uint8_t, 5> rim = {kNavy, kDarkGrey, kGrey, kSilver, kWhite};
  ChromeStyle chrome{sky, ground, rim};
  chrome.horizon = 0.5;
  chrome.bevel = 3.0;
  chrome.outline = kBlack;
  chrome.outlineWidth = 2;
  chrome.shadow = kBlack;
  chrome.shadowDx = 5;
  chrome.shadowDy = 5;
  // Ten rows of 8 pixels reach from row 12 to 91, above the tagline at 98. The letters sit 2
  // pixels left of centre, against the shadow that falls 5 to the right.
  Mask logo = LogoFont::standard().render("KORVANTE-BOX", 7.0, 8.0, 0.18);
  paintChrome(c, logo, (640 - logo.width()) / 2 - 2, 12, chrome);
}

// Paints from back to front: shadow, outline, letters. Both black layers use the widened shape, so
// the shadow shows beyond the outline. The outline is cut off where the mask has no margin, since
// dilated does not enlarge it.
void boldText(Canvas& c, int x, int y, const Mask& text, int colour) {
  paintMask(c, text.dilated(2), x + 3, y + 3, kBlack);
  paintMask(c, text.dilated(2), x, y, kBlack);
  paintMask(c, text, x, y, colour);
}

void star(Canvas& c, int cx, int cy, int r, int colour) {
  std::vector<Point> points;
  // Ten corners 36 degrees apart alternate between the full radius and 0.45 of it. The first is at
  // -90 degrees, which points up because y grows downwards.
  for (int i = 0; i < 10; ++i) {
    double a = (i * 36.0 - 90.0) * std::numbers::pi / 180.0;
    double rr = i % 2 == 0 ? r : r * 0.45;
    points.push_back({r + 2 + rr * std::cos(a), r + 2 + rr * std::sin(a)});
  }
  // The margin of 2 leaves room for the outline. For r = 11 the mask is 27 wide with its centre at
  // 13, and painting it at cx - 13 puts the star's centre on cx.
  Mask m(2 * r + 5, 2 * r + 5);
  fillPolygon(m, points);
  paintMask(c, m.dilated(1), cx - r - 2, cy - r - 2, kBlack);
  paintMask(c, m, cx - r - 2, cy - r - 2, colour);
}

void paintFeatures(Canvas& c) {
  Mask tagline = CaptionFont::standard().render("Die Mailbox der KORVANTE-Redaktion");
  boldText(c, (640 - tagline.width()) / 2, 98, tagline, kWhite);
  static constexpr std::array<std::string_view, 5> features = {
      "24 Stunden online", "14400 Baud", "Fido-Point", "Neueste Demos", "und Diskmags!"};
  // The lines start at 122, 156, 190, 224 and 258, so the last still begins above the sash, whose
  // upper edge runs from row 292 to 284.
  int y = 122;
  for (size_t i = 0; i < features.size(); ++i) {
    // The last line continues the one before it and gets no star.
    if (i + 1 < features.size()) star(c, 40, y + 16, 11, kYellow);
    boldText(c, 62, y, largeText(features[i], 1), i + 1 < features.size() ? kWhite : kYellow);
    y += 34;
  }
}

void paintNumber(Canvas& c) {
  // A yellow sash across the poster carries the number.
  const Point sash[] = {{0, 292}, {640, 284}, {640, 344}, {0, 352}};
  Mask band(640, 480);
  fillPolygon(band, sash);
  paintMask(c, band, 0, 0, [](int x, int y) {
    static constexpr std::array<uint8_t, 3> ramp = {kYellow, kYellow, kOrange};
    // The band is slanted but its ramp is level, so the position slightly overruns at both ends:
    // row 285 gives -0.02 and row 351 gives 1.02.
    return dither(ramp, (y - 286) / 64.0, x, y);
  });
  // Each edge line runs one row outside the sash and falls by the same 8 rows over the width.
  c.line(0, 291, 639, 283, kBlack);
  c.line(0, 353, 639, 345, kBlack);
  Mask number = largeText("Tel. 0711/000000", 1);
  const int x = (640 - number.width()) / 2;
  // The orange copy has to come before the black outline, so that it shows only below and to the
  // right of the digits.
  paintMask(c, number, x + 2, 304, kOrange);
  paintMask(c, number.dilated(1), x, 302, kBlack);
  paintMask(c, number, x, 302, kMaroon);
}

void paintBolt(Canvas& c, std::span<const Point> zigzag) {
  // A flash of data: a jagged yellow band with a black edge.
  Mask bolt(640, 480);
  // All segments go into one mask before it is widened, so the black edge follows the whole bolt
  // and does not cross it at the bends. The condition i + 1 < size also holds for an empty span,
  // where size - 1 would wrap around.
  for (size_t i = 0; i + 1 < zigzag.size(); ++i) fillThickLine(bolt, zigzag[i], zigzag[i + 1], 3.0);
  paintMask(c, bolt.dilated(2), 0, 0, kBlack);
  paintMask(c, bolt, 0, 0, kYellow);
}

void paintModem(Canvas& c) {
  static constexpr Point boltA[] = {{560, 168}, {574, 146}, {560, 140}, {588, 112}};
  static constexpr Point boltB[] = {{598, 172}, {620, 156}, {606, 146}, {634, 126}};
  paintBolt(c, boltA);
  paintBolt(c, boltB);
  // Body in two-point view: a lit top, a darker front with the lights.
  const Point top[] = {{384, 214}, {412, 176}, {616, 176}, {632, 214}};
  const Point front[] = {{384, 214}, {632, 214}, {632, 256}, {384, 256}};
  Mask topMask(640, 480), frontMask(640, 480);
  fillPolygon(topMask, top);
  fillPolygon(frontMask, front);
  // Shadow and outline come from the lid and front joined together; outlining each alone would
  // draw black across the shared edge at row 214.
  Mask whole = topMask;
  whole.merge(frontMask, 0, 0);
  paintMask(c, whole.dilated(2), 6, 7, kBlack);
  paintMask(c, whole.dilated(2), 0, 0, kBlack);
  static constexpr std::array<uint8_t, 3> topRamp = {kWhite, kSilver, kGrey};
  static constexpr std::array<uint8_t, 3> frontRamp = {kGrey, kDarkGrey, kDarkGrey};
  // 38 is the height of the lid, 214 - 176. The factor 0.8 stops the ramp short of its last
  // colour.
  paintMask(c, topMask, 0, 0, [](int x, int y) { return dither(topRamp, (y - 176) / 38.0 * 0.8, x, y); });
  paintMask(c, frontMask, 0, 0, [](int x, int y) { return dither(frontRamp, (y - 214) / 42.0, x, y); });
  c.hline(384, 632, 214, kWhite);
  // Ventilation slots and the maker's plate on the lid.
  for (int i = 0; i < 9; ++i) c.line(520 + i * 10, 182, 515 + i * 10, 206, kGrey);
  c.fillRect(426, 184, 506, 202, kDarkGrey);
  c.frameRect(425, 183, 507, 203, kBlack);
  drawText(c, 432, 185, "KV 14400", kSilver);
  // Status lights: on, off, on ... as during a connection.
  static constexpr std::array<int, 8> lamps = {kRed, kGreen, kGreen, kDarkGreen, kGreen, kGreen, kDarkGreen, kRed};
  for (size_t i = 0; i < lamps.size(); ++i) {
    int x = 404 + static_cast<int>(i) * 26;
    c.fillRect(x - 1, 226, x + 11, 234, kBlack);
    c.fillRect(x, 227, x + 10, 233, lamps[i]);
    // Only lamps that are on get a highlight; kDarkGreen marks the ones that are off.
    if (lamps[i] != kDarkGreen) c.hline(x + 1, x + 4, 228, kWhite);
    c.hline(x, x + 10, 240, kBlack);  // the printed name under each light
    c.hline(x + 2, x + 8, 242, kGrey);
  }
  c.fillRect(392, 248, 624, 250, kBlack);
  // The telephone cord curling away to the left.
  double px = 384, py = 244;
  // The cord is a circle of radius 7 whose centre drifts 60 pixels left and 40 down. t * 40 is in
  // radians, so it makes about 6.4 loops, in steps of about 2 pixels that look round.
  for (int i = 0; i <= 140; ++i) {
    double t = i / 140.0;
    double x = 384 - t * 60 + 7 * std::cos(t * 40);
    double y = 244 + t * 40 + 7 * std::sin(t * 40);
    c.line(static_cast<int>(px), static_cast<int>(py), static_cast<int>(x), static_cast<int>(y), kBlack);
    // The silver line runs one pixel above the black one, which gives the cord a lit upper side.
    c.line(static_cast<int>(px), static_cast<int>(py) - 1, static_cast<int>(x), static_cast<int>(y) - 1, kSilver);
    px = x;
    py = y;
  }
}

void paintTerminal(Canvas& c) {
  // Starts below row 350, so an EGA card does not show the window; the phone number in it is also
  // on the sash.
  const int x1 = 24, y1 = 366, x2 = 615, y2 = 470;
  c.fillRect(x1 + 6, y1 + 6, x2 + 6, y2 + 6, kBlack);
  c.fillRect(x1, y1, x2, y2, kGrey);
  bevelBox(c, x1, y1, x2, y2, kWhite, kDarkGrey, 2);
  c.fillRect(x1 + 3, y1 + 3, x2 - 3, y1 + 14, kNavy);
  drawText(c, x1 + 8, y1 + 1, "Terminal - COM2", kWhite);
  c.fillRect(x1 + 6, y1 + 18, x2 - 6, y2 - 5, kBlack);
  static constexpr std::array<std::string_view, 5> lines = {
      "ATDT 0711/000000", "CONNECT 14400/ARQ/V42BIS",
      "*** Willkommen in der KORVANTE-BOX! ***", "Dein Name: Gast", "Passwort: _"};
  int y = y1 + 19;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i == 4) break;
    drawText(c, x1 + 12, y, lines[i], i == 2 ? kYellow : kGreen);
    y += 16;
  }
  // The last line goes beside the fourth: 366 + 19 + 48 = 433 is the row the loop gave to index 3.
  drawText(c, 360, y1 + 19 + 48, lines[4], kGreen);
}

}  // namespace

Canvas paintMailboxAd() {
  Canvas c(640, 480, 16);
  setPalette(c.palette());
  // The sunburst covers every row but the top one, so it must come first. The sash follows the
  // modem because the cord ends at row 289, just inside the sash, which hides its tip.
  paintSunburst(c);
  paintModem(c);
  paintLogo(c);
  paintFeatures(c);
  paintNumber(c);
  paintTerminal(c);
  // The loader starts one row down; the top row stays black.
  c.hline(0, 639, 0, kBlack);
  return c;
}

}  // namespace kv9::pictures
