// The application icon: the logo's "K9" in chrome on the imprint's copper
// bar, in a bevelled dark tile. Painted large once; the icon sizes are
// averaged down from it.

#include <array>

#include "content/pictures/bevel.h"
#include "content/pictures/chrome.h"
#include "content/pictures/logo_font.h"
#include "content/pictures/paint.h"
#include "content/pictures/pictures.h"

namespace kv9::pictures {

namespace {

// Indices 5, 12 and 14 get no name because nothing in this picture asks for them; setPalette still
// gives them a colour.
constexpr int kBlack = 0, kInk = 1, kNavy = 2, kBlue = 3, kSky = 4, kPale = 6, kGrey = 7, kWhite = 8,
              kYellow = 9, kOrange = 10, kBrown = 11, kWine = 13, kSilver = 15;

void setPalette(Palette& p) {
  p.set(kBlack, {0, 0, 0});
  p.set(kInk, {8, 8, 40});
  p.set(kNavy, {16, 24, 88});
  p.set(kBlue, {40, 64, 168});
  p.set(kSky, {96, 144, 232});
  p.set(5, {144, 184, 240});
  p.set(kPale, {184, 212, 248});
  p.set(kGrey, {120, 124, 144});
  p.set(kWhite, {252, 252, 252});
  p.set(kYellow, {252, 212, 72});
  p.set(kOrange, {232, 124, 28});
  p.set(kBrown, {112, 52, 20});
  p.set(12, {88, 208, 216});
  p.set(kWine, {128, 28, 64});
  p.set(14, {252, 216, 64});
  p.set(kSilver, {200, 204, 224});
}

}  // namespace

Canvas paintIcon() {
  constexpr int kSize = kIconCanvasSize;
  Canvas c(kSize, kSize, 16);
  setPalette(c.palette());
  static constexpr std::array<uint8_t, 4> ground = {kNavy, kInk, kInk, kBlack};
  // Order matters: the ground fills the whole tile, the bar then covers its middle half, and the
  // bevel comes last so that its edge also runs over the ends of the bar.
  verticalGradient(c, 0, 0, kSize - 1, kSize - 1, ground);
  static constexpr std::array<uint8_t, 5> bar = {kInk, kWine, kOrange, kWine, kInk};
  verticalGradient(c, 0, kSize / 4, kSize - 1, kSize * 3 / 4, bar);
  bevelBox(c, 0, 0, kSize - 1, kSize - 1, kBlue, kBlack, kSize / 48);

  static constexpr std::array<uint8_t, 6> sky = {kInk, kNavy, kBlue, kSky, kPale, kWhite};
  static constexpr std::array<uint8_t, 4> chromeGround = {kBrown, kOrange, kYellow, kWhite};
  static constexpr std::array<uint8_t, 5> rim = {kInk, kNavy, kGrey, kSilver, kWhite};
  ChromeStyle chrome{sky, chromeGround, rim};
  chrome.horizon = 0.5;
  chrome.bevel = kSize / 64.0;
  chrome.outline = kBlack;
  // Integer division, so a canvas under 96 pixels would lose its outline and one under 64 its
  // shadow offset; the bevel divides by 64.0 and keeps its fraction.
  chrome.outlineWidth = kSize / 96;
  chrome.shadow = kBlack;
  chrome.shadowDx = chrome.shadowDy = kSize / 64;
  // The letters fill about four fifths of the tile's width.
  const LogoFont& font = LogoFont::standard();
  // If the text took 13 columns on a 256-pixel tile, a cell would be 256 * 0.78 / 13 = 15.36
  // pixels wide. The slant adds another 0.12 * 10 rows * 1.1 = 1.32 cells to the width of the
  // mask.
  const double cell = kSize * 0.78 / font.columns("K9");
  const Mask logo = font.render("K9", cell, cell * 1.1, 0.12);
  paintChrome(c, logo, (kSize - logo.width()) / 2, (kSize - logo.height()) / 2, chrome);
  return c;
}

}  // namespace kv9::pictures
