// KV9Menu.PCX: a sunset over a grid floor behind the chrome logo, the button
// bar and the frame around the title list.

#include <array>
#include <cmath>

#include "content/pictures/bevel.h"
#include "content/pictures/caption_font.h"
#include "content/pictures/chrome.h"
#include "content/pictures/logo_font.h"
#include "content/pictures/menu_layout.h"
#include "content/pictures/noise.h"
#include "content/pictures/paint.h"
#include "content/pictures/pictures.h"
#include "content/pictures/sparkle.h"

namespace kv9::pictures {

namespace {

using namespace menu;

// Colours for the artwork besides the ones the reader uses.
constexpr int kNavy = 2, kBrown = 6, kSlate = 8, kSky = 9, kPale = 10, kOrange = 12, kPurple = 13, kSilver = 14;
// These aliases share palette entries with the reader, so recolouring one changes both the artwork
// and the title list. The bar entry is tied to two others: paper 15 XOR entry colour 4 gives 11.
constexpr int kRed = kHeading, kBlue = kBullet, kDeepBlue = kEntry, kYellow = kBar, kGrey = kPressed, kWhite = kPaper;

// The last sky row. The sun is centred on it, the floor fills rows 151 to 180, and the button bar
// starts at 181.
constexpr int kHorizon = 150;

void setPalette(Palette& p) {
  p.set(kShadow, {0, 0, 0});
  p.set(kRed, {168, 28, 48});
  p.set(kNavy, {12, 16, 56});
  p.set(kBlue, {52, 100, 204});
  p.set(kDeepBlue, {28, 44, 124});
  p.set(kForcedBlack, {0, 0, 0});
  p.set(kBrown, {116, 56, 24});
  p.set(kGrey, {148, 148, 164});
  p.set(kSlate, {60, 64, 88});
  p.set(kSky, {100, 148, 224});
  p.set(kPale, {184, 212, 248});
  p.set(kYellow, {252, 232, 132});
  p.set(kOrange, {236, 132, 36});
  p.set(kPurple, {120, 44, 132});
  p.set(kSilver, {208, 212, 224});
  p.set(kWhite, {252, 248, 236});
}

// Repeating navy at the start of the ramp keeps the upper sky dark for longer, which the stars
// need to stand out.
void paintSky(Canvas& c) {
  static constexpr std::array<uint8_t, 5> ramp = {kNavy, kNavy, kDeepBlue, kPurple, kRed};
  verticalGradient(c, 0, 2, 639, kHorizon, ramp, 0.0, 1.0);
  // Stars in the dark upper sky.
  for (int y = 2; y < 70; ++y)
    for (int x = 0; x < 640; ++x) {
      // One draw decides both whether there is a star and its colour: 0.0025 of the pixels become
      // stars, and the lowest 0.0008, about a third of them, are white.
      double r = random01(x, y, 7);
      if (r < 0.0025) c.set(x, y, r < 0.0008 ? kWhite : kPale);
    }
}

// Draws only the upper half of the disc, rows 58 to 150. Skipped slit rows keep the sky painted
// before, so the sky must come first.
void paintSun(Canvas& c) {
  static constexpr std::array<uint8_t, 3> ramp = {kYellow, kOrange, kRed};
  const double cx = 320, cy = kHorizon, r = 92;
  for (int y = static_cast<int>(cy - r); y <= kHorizon; ++y) {
    // Slits that widen towards the horizon.
    const double depth = (y - (cy - r * 0.55)) / (r * 0.55);
    // Slits begin at row 100 and repeat every 9 rows. depth runs from 0 there to 1 at the horizon,
    // so the gap grows from about 1 row to 5.5 of the 9.
    if (depth > 0) {
      const double period = 9.0;
      const double phase = std::fmod(y - (cy - r * 0.55), period);
      if (phase < 1.0 + depth * 4.5) continue;
    }
    for (int x = static_cast<int>(cx - r); x <= static_cast<int>(cx + r); ++x) {
      double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
      if (dx * dx + dy * dy > r * r) continue;
      c.set(x, y, dither(ramp, (y - (cy - r)) / r, x, y));
    }
  }
}

void paintFloor(Canvas& c) {
  static constexpr std::array<uint8_t, 3> ramp = {kNavy, kShadow, kShadow};
  verticalGradient(c, 0, kHorizon + 1, 639, 180, ramp, 0.0, 1.0);
  // Rails converging on the sun, cross lines closing up towards the horizon.
  for (int i = -9; i <= 9; ++i) c.line(320 + i * 12, kHorizon + 1, 320 + i * 84, 180, kPurple);
  const int depth = 180 - kHorizon;
  for (int i = 1; i <= 8; ++i) {
    // Squaring d bunches the lines near the horizon: i = 2 lands 2 rows below it, i = 4 lands 8
    // and i = 8 lands 30. i = 1 rounds to 0 and is covered by the orange line drawn last.
    double d = i / 8.0;
    c.hline(0, 639, kHorizon + static_cast<int>(std::lround(depth * d * d)), i < 3 ? kRed : kPurple);
  }
  c.hline(0, 639, kHorizon, kOrange);
}

void paintLogo(Canvas& c) {
  static constexpr std::array<uint8_t, 5> sky = {kNavy, kDeepBlue, kBlue, kSky, kPale};
  static constexpr std::array<uint8_t, 4> ground = {kBrown, kOrange, kYellow, kWhite};
  static constexpr std::array<uint8_t, 6> rim = {kNavy, kSlate, kGrey, kSilver, kWhite, kWhite};
  ChromeStyle chrome{sky, ground, rim};
  chrome.horizon = 0.52;
  chrome.bevel = 3.5;
  chrome.outline = kShadow;
  chrome.outlineWidth = 2;
  chrome.shadow = kShadow;
  chrome.shadowDx = 5;
  chrome.shadowDy = 4;

  const LogoFont& font = LogoFont::standard();
  Mask name = font.render("KORVANTE", 8.5, 8.5, 0.2);
  Mask nine = font.render("9", 10.0, 10.0, 0.2);
  const int gap = 16, total = name.width() + gap + nine.width();
  // The two masks are centred as one group and differ in height, so each top is worked out from
  // the common bottom row to make them stand on one line.
  const int x = (640 - total) / 2, bottom = 104;
  paintChrome(c, name, x, bottom - name.height(), chrome);

  static constexpr std::array<uint8_t, 4> goldSky = {kBrown, kOrange, kYellow, kWhite};
  static constexpr std::array<uint8_t, 4> goldGround = {kRed, kOrange, kYellow, kYellow};
  static constexpr std::array<uint8_t, 5> goldRim = {kBrown, kRed, kOrange, kYellow, kWhite};
  // Copying the finished chrome style keeps horizon, bevel, outline and shadow equal for both
  // parts; only the three ramps differ.
  ChromeStyle gold = chrome;
  gold.sky = goldSky;
  gold.ground = goldGround;
  gold.rim = goldRim;
  paintChrome(c, nine, x + name.width() + gap, bottom - nine.height(), gold);
  // These offsets are fixed pixel distances from the lettering, so they need adjusting when its
  // text or scale changes.
  sparkle(c, x + 27, bottom - name.height() + 3, 7, kWhite, kPale);
  sparkle(c, x + 330, bottom - name.height() + 4, 5, kWhite, kPale);
  sparkle(c, x + name.width() + gap + 34, bottom - nine.height() + 3, 8, kWhite, kYellow);
}

// The mask grown by one pixel goes down first in black; the text then covers its middle and leaves
// only the outline.
void outlinedText(Canvas& c, int cx, int y, std::string_view text, int colour) {
  Mask mask = CaptionFont::standard().render(text);
  int x = cx - mask.width() / 2;
  paintMask(c, mask.dilated(1), x, y, kShadow);
  paintMask(c, mask, x, y, colour);
}

void paintSubtitle(Canvas& c) {
  outlinedText(c, 320, 112, "Das Diskmagazin - Ausgabe 9 - Januar 1995", kWhite);
}

void paintButtonBar(Canvas& c) {
  static constexpr std::array<uint8_t, 3> bar = {kSlate, kSlate, kNavy};
  verticalGradient(c, 0, 181, 639, 212, bar, 0.0, 1.0);
  c.hline(0, 639, 181, kShadow);
  static constexpr std::array<uint8_t, 3> face = {kWhite, kSilver, kGrey};
  for (const Button& b : kButtons) {
    // The face starts at shade 0.25 instead of pure white, so the white bevel edge still shows
    // against it.
    verticalGradient(c, b.x1 + 1, b.y1 + 1, b.x2 - 1, b.y2, face, 0.25, 1.0);
    bevelBox(c, b.x1 - 1, b.y1 - 1, b.x2 + 1, b.y2 + 2, kWhite, kShadow, 2);
    const int cy = (b.y1 + 1 + b.y2) / 2;
    drawTextCentred(c, (b.x1 + b.x2 + 1) / 2, cy - 8, b.caption, kNavy, kWhite);
  }
}

void paintTitleFrame(Canvas& c) {
  // Rows 209-212 above the list, the side columns and the bottom rows form
  // a sunken trough around the paper.
  static constexpr std::array<uint8_t, 3> side = {kSilver, kGrey, kSlate};
  // Columns run inwards from both edges, silver to slate. The lines below overwrite some of them,
  // so they have to follow this loop.
  for (int x = 0; x < 3; ++x) {
    c.vline(x, 209, 479, side[static_cast<size_t>(x)]);
    c.vline(639 - x, 209, 479, side[static_cast<size_t>(x)]);
  }
  c.fillRect(0, 477, 639, 479, kGrey);
  c.hline(0, 639, 479, kShadow);
  c.vline(639, 209, 479, kShadow);
  c.hline(2, 637, 212, kShadow);
  c.vline(2, 212, 477, kShadow);
  c.hline(2, 637, 477, kWhite);
  c.vline(637, 212, 477, kWhite);
  // The paper exactly fills the space inside the lines at columns 2 and 637 and rows 212 and 477.
  // The reader clears the same rectangle, so artwork must not reach into it.
  c.fillRect(kTitleX1, kTitleY1, kTitleX2, kTitleY2, kPaper);
}

}  // namespace

// Later painters cover earlier ones, so the order matters: the floor's horizon line crosses the
// sun's last row, and the title frame overdraws rows 209 to 212 of the button bar.
Canvas paintMenu() {
  Canvas c(640, 480, 16);
  setPalette(c.palette());
  paintSky(c);
  paintSun(c);
  paintFloor(c);
  paintLogo(c);
  paintSubtitle(c);
  paintButtonBar(c);
  paintTitleFrame(c);
  // The loader leaves the two top rows black.
  c.fillRect(0, 0, 639, 1, kShadow);
  return c;
}

}  // namespace kv9::pictures
