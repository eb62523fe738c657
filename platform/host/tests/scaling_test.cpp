/*
 * Checks the arithmetic that places a frame in a window and picks the first window size, using
 * tables of worked numbers and no real window.
 */
#include <gtest/gtest.h>

#include "platform/host/sdl/scaling.h"

namespace kv9::host {
namespace {

TEST(Scaling, EveryModeFillsA4To3RectangleCentredInTheWindow) {
  struct Case {
    int fw, fh, ww, wh;
    Rect target;
    int fx, fy;
  };
  // For 720 × 400 in 1920 × 1080 the height limits: 1080 × 4 / 3 = 1440 wide, with a bar of (1920
  // - 1440) / 2 = 240. The factors are 1440 / 720 = 2 and 1080 / 400 = 2.7, taken up to 3.
  const Case cases[] = {
      {640, 480, 1280, 960, {0, 0, 1280, 960}, 2, 2},
      {320, 200, 1280, 960, {0, 0, 1280, 960}, 4, 5},   // tall pixels: 200 lines fill 960
      {720, 400, 1920, 1080, {240, 0, 1440, 1080}, 2, 3},
      {640, 350, 1280, 960, {0, 0, 1280, 960}, 2, 3},
      {640, 480, 1000, 1000, {0, 125, 1000, 750}, 2, 2},
  };
  for (const Case& c : cases) {
    const Placement p = placeFrame(c.fw, c.fh, c.ww, c.wh, ScaleMode::Sharp);
    EXPECT_EQ(p.target, c.target) << c.fw << "x" << c.fh << " in " << c.ww << "x" << c.wh;
    EXPECT_EQ(p.factorX, c.fx);
    EXPECT_EQ(p.factorY, c.fy);
  }
}

TEST(Scaling, IntegerOnlyUsesWholePixelsThatFit) {
  const Placement a = placeFrame(640, 480, 1400, 1000, ScaleMode::IntegerOnly);
  EXPECT_EQ(a.factorX, 2);
  EXPECT_EQ(a.factorY, 2);
  // Centred: (1400 - 1280) / 2 = 60 and (1000 - 960) / 2 = 20.
  EXPECT_EQ(a.target, (Rect{60, 20, 1280, 960}));
  const Placement b = placeFrame(320, 200, 1600, 1200, ScaleMode::IntegerOnly);
  EXPECT_EQ(b.factorX, 5);
  EXPECT_EQ(b.factorY, 6);  // 1600 × 1200: exactly 4:3
  const Placement tiny = placeFrame(640, 480, 300, 200, ScaleMode::IntegerOnly);
  // The factor stays at least 1, even where the frame is larger than the window.
  EXPECT_EQ(tiny.factorX, 1);
}

TEST(Scaling, TheWindowStartsAt1280x960WhereItFitsAndSmallerOnSmallDesktops) {
  struct Case {
    int usableW, usableH;
    WindowSize size;
  };
  // In the laptop case 692 rows become 684 = 12 × 57, and 912 = 16 × 57 keeps the size exactly
  // 4:3.
  const Case cases[] = {
      {1920, 1050, {1280, 960}},  // a full-HD desktop with a panel
      {1280, 1024, {1280, 960}},
      {1366, 740, {912, 684}},    // a laptop: 740 - 48 = 692 rows for the window
      {1024, 720, {896, 672}},
      {800, 600, {736, 552}},
      {200, 100, {320, 240}},     // never below the smallest window
      {0, 0, {1280, 960}},        // the desktop's size unknown
  };
  for (const Case& c : cases) {
    EXPECT_EQ(initialWindowSize(c.usableW, c.usableH), c.size) << c.usableW << "x" << c.usableH;
  }
}

}  // namespace
}  // namespace kv9::host
