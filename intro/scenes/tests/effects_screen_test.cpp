// The effects on a mode-13h screen: the star layers' restarts and their
// bounded search, the starfield's stars at the window's bounds, the
// run-up's glow, the keys between run-up and box, the line routine's
// colours and the curtain.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

#include "intro/scenes/curtain_drop.h"
#include "intro/scenes/star_layers.h"
#include "intro/scenes/starfield.h"
#include "intro/scenes/vector_box.h"
#include "intro/sequence/keys.h"
#include "intro/testing/intro_fixture.h"
#include "intro/video/video.h"
#include "intro/video/video_memory.h"

namespace kv9::intro::scenes {
namespace {

using video::FillVideo;
using video::PutPixel13;

class EffectsScreenTest : public testing::IntroFixture {
 protected:
  std::array<uint8_t, 3> Dac(int i) { return {Vga().dac[3 * i], Vga().dac[3 * i + 1], Vga().dac[3 * i + 2]}; }
  int CountPixels(uint8_t colour) {
    int n = 0;
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 320; ++x) n += Pixel13(x, y) == colour;
    return n;
  }
};

void Screen13(uint8_t colour) {
  video::SetVideoMode(0x13);
  FillVideo(0, colour, 64000);
}

void Row(int y, int x1, int x2, uint8_t colour) {
  for (int x = x1; x <= x2; ++x) PutPixel13(static_cast<uint16_t>(x), static_cast<uint16_t>(y), colour);
}

// One star in layer `speed` at (x, y), drawn as the placement leaves it.
StarLayers OneStar(int16_t speed, int16_t x, int16_t y, uint8_t under) {
  StarLayers layers = CreateStarLayers();
  for (StarLayer& layer : layers.layers) layer.stars.clear();
  layers.layers[speed - 1].stars.push_back(LayerStar{x, y, under, false});
  PutPixel13(x, y, 15);
  return layers;
}

TEST_F(EffectsScreenTest, LayerStarsMoveLeftOntoColourZeroAndRestartAtTheRightEdge) {
  RunIntroPiece([&] {
    // Speed 5 at x = 3: the right edge, not off the screen.
    Screen13(0);
    StarLayers layers = OneStar(5, 3, 50, 0);
    StarLayerStep(layers);
    const LayerStar fast = layers.layers[4].stars[0];
    EXPECT_EQ(fast.x, 319);
    EXPECT_EQ(Pixel13(319, fast.y), 15);
    EXPECT_EQ(Pixel13(3, 50), 0);

    // A row without colour 0 left of the star: on to column 319 of another row.
    Screen13(0);
    Row(60, 0, 319, 7);
    layers = OneStar(1, 100, 60, 7);
    StarLayerStep(layers);
    const LayerStar behind = layers.layers[0].stars[0];
    EXPECT_EQ(behind.x, 319);
    EXPECT_NE(behind.y, 60);
    EXPECT_EQ(Pixel13(319, behind.y), 15);
    EXPECT_EQ(Pixel13(100, 60), 7) << "the pixel it covered is back";

    // Over the picture's pixels to the next colour 0.
    Screen13(0);
    Row(60, 88, 99, 7);
    layers = OneStar(2, 100, 60, 0);
    StarLayerStep(layers);
    EXPECT_EQ(layers.layers[1].stars[0].x, 86);
    EXPECT_EQ(Pixel13(86, 60), 15);
    EXPECT_EQ(CountPixels(15), 1);
  });
}

TEST_F(EffectsScreenTest, WithoutColourZeroTheStarsHideAndComeBackWhenThereIsRoom) {
  RunIntroPiece([&] {
    Screen13(7);
    StarLayers layers = CreateStarLayers();
    PlaceStars(layers);
    EXPECT_EQ(CountPixels(15), 150 - 0) << "placed anywhere that is not colour 15";
    StarLayerStep(layers);
    StarLayerStep(layers);
    EXPECT_EQ(CountPixels(7), 64000) << "every star hidden, every pixel restored";
    for (const StarLayer& layer : layers.layers)
      for (const LayerStar& star : layer.stars) EXPECT_TRUE(star.hidden);

    FillVideo(0, 0, 64000);
    for (int i = 0; i < 5; ++i) StarLayerStep(layers);
    EXPECT_EQ(CountPixels(15), 150);

    // A screen of the layers' own colour gives the placement no room either.
    Screen13(15);
    StarLayers full = CreateStarLayers();
    PlaceStars(full);
    StarLayerStep(full);
    EXPECT_EQ(CountPixels(15), 64000);
  });
}

// Room for the stars on one row only: many are placed on the same pixel,
// and none may leave its star colour behind as the picture's.
TEST_F(EffectsScreenTest, StarsPlacedOnOnePixelLeaveNoStarBehind) {
  RunIntroPiece([&] {
    Screen13(15);
    Row(100, 0, 319, 0);
    StarLayers layers = CreateStarLayers();
    PlaceStars(layers);
    for (int step = 0; step < 3; ++step) StarLayerStep(layers);
    int shown = 0;
    for (const StarLayer& layer : layers.layers)
      for (const LayerStar& star : layer.stars) shown += !star.hidden;
    int starPixels = 0;
    for (int x = 0; x < 320; ++x) starPixels += Pixel13(x, 100) == 15;
    EXPECT_GT(shown, 50);
    EXPECT_EQ(starPixels, shown);
  });
}

TEST_F(EffectsScreenTest, StarsDrawAtTheWindowsBoundsAndRestartFromOutside) {
  RunIntroPiece([&] {
    Screen13(kStarGround);
    struct Case {
      Star3D star;
      ScreenPoint at;
      bool placedAnew;
      bool drawn;
    };
    for (const Case& c : {
             Case{{0, -25, 0}, {160, 100}, false, true},   // the window's last row
             Case{{-160, 55, 0}, {0, 20}, false, true},     // its top left corner
             Case{{159, 55, 0}, {319, 20}, false, true},
             Case{{0, -26, 0}, {160, 101}, true, true},     // below: placed anew, drawn where it was
             Case{{0, 56, 0}, {160, 19}, true, true},
             Case{{-161, 0, 0}, {-1, 75}, true, false},     // off the screen: nothing drawn
         }) {
      Star3D star = c.star;
      ASSERT_EQ(ProjectStar(star), c.at);
      DrawStar(star);
      const bool moved = star.x != c.star.x || star.y != c.star.y || star.z != c.star.z;
      EXPECT_EQ(moved, c.placedAnew) << c.at.x << "," << c.at.y;
      if (c.placedAnew) {
        EXPECT_TRUE(star.z <= 0 && star.z > -90 && star.x <= 150 && star.x > -160);
      }
      if (OnScreen13(c.at)) {
        EXPECT_EQ(Pixel13(c.at.x, c.at.y), c.drawn ? kStarColour : kStarGround);
      }
    }
    EXPECT_EQ(CountPixels(kStarColour), 5);

    // Only pixels of colour 15 take a star, only colour 159 is erased.
    PutPixel13(160, 60, 7);
    Star3D onPicture{0, 15, 0};
    DrawStar(onPicture);
    EXPECT_EQ(Pixel13(160, 60), 7);
    EraseStar(Star3D{0, -25, 0}, 42);
    EraseStar(onPicture, 42);
    EXPECT_EQ(Pixel13(160, 100), 42);
    EXPECT_EQ(Pixel13(160, 60), 7);
  });
}

// The glow colour turns green at speed 18 and stays green up to speed 20;
// the slow-down gives it back its own colour below 18.
TEST_F(EffectsScreenTest, RunUpGlowsAtWarpSpeedAndTheSlowDownRestoresTheColour) {
  struct Case {
    std::string script;
    bool reachesWarp;
  };
  for (const Case& c : {Case{"wait 3600\n", true}, Case{"wait 4\nkey Space\nwait 3600\n", false}}) {
    RunIntroPiece(
        [&] {
          Screen13(kStarGround);
          PutPixel13(kGlowX, kGlowY, 42);
          video::WriteDac(42, 10, 20, 30);
          GlowColour = video::ReadDac(42);
          Stars = StarTable;
          const int64_t start = RetracesSinceModeSet();
          StarfieldRunUp();
          const int64_t runUp = RetracesSinceModeSet() - start;
          EXPECT_EQ(Dac(42), c.reachesWarp ? (std::array<uint8_t, 3>{0, 63, 0}) : (std::array<uint8_t, 3>{10, 20, 30}));
          EXPECT_GT(CountPixels(kStarColour), 45) << "the stars leave trails";
          if (c.reachesWarp) {
            EXPECT_EQ(runUp, 1000);
            EXPECT_EQ(StarSpeed, 20);
          } else {
            EXPECT_LT(runUp, 300);
            EXPECT_EQ(StarSpeed, 1 + (runUp + 2) / 20);
          }
          const int16_t speed = StarSpeed;
          const int64_t slowStart = RetracesSinceModeSet();
          StarfieldSlowDown();
          // Reading the key after the run-up's last frame can take the
          // first glow write past that retrace, to the next one.
          const int64_t slowDown = RetracesSinceModeSet() - slowStart;
          EXPECT_GE(slowDown, speed * 15 - 14);
          EXPECT_LE(slowDown, speed * 15 - 14 + (c.reachesWarp ? 0 : 1));
          EXPECT_EQ(StarSpeed, 0);
          EXPECT_EQ(Dac(42), (std::array<uint8_t, 3>{10, 20, 30}));
        },
        c.script);
    EXPECT_EQ(ScriptError(), "");
  }
}

// A cursor key counts twice: its first byte ends the run-up, its pending
// second byte is what the box's start consumes, so the box turns on.
TEST_F(EffectsScreenTest, ACursorKeyEndsTheRunUpAndTheBoxStartConsumesItsSecondByte) {
  RunIntroPiece(
      [&] {
        Screen13(kStarColour);
        Stars = StarTable;
        StarfieldRunUp();
        EXPECT_LT(FrameCounter, 200);
        StarfieldSlowDown();
        EXPECT_EQ(VectorBoxRun(), 1000);
        EXPECT_FALSE(KeyWaiting());
      },
      "wait 2\nkey Right\nwait 3600\n");
}

TEST_F(EffectsScreenTest, AKeyStopsTheBoxAfterItsFrameAndTheLastBoxIsDrawnIn159) {
  RunIntroPiece(
      [&] {
        Screen13(kStarColour);
        const uint16_t frames = VectorBoxRun();
        EXPECT_GE(frames, 15);
        EXPECT_LT(frames, 50) << "early enough for the remark";
        EXPECT_FALSE(KeyWaiting());
        // Inside the background block the last box is drawn over in 159.
        for (int y = 40; y <= 107; ++y)
          for (int x = 100; x <= 185; ++x) ASSERT_EQ(Pixel13(x, y), kStarColour) << x << "," << y;
        EXPECT_GT(CountPixels(kBoxColour), 0) << "outside it, the lines of earlier frames stay";
      },
      "wait 0.3\nkey Space\nwait 60\n");
}

TEST_F(EffectsScreenTest, LinesPaintOnlyTheBoxColoursAndOnlyOnTheScreen) {
  RunIntroPiece([&] {
    Screen13(kStarColour);
    DrawLineOver(5, 5, 6, 5, 42);
    DrawLineOver(5, 7, 5, 11, 43);
    EXPECT_EQ(CountPixels(42), 2);
    EXPECT_EQ(Pixel13(5, 5), 42);
    EXPECT_EQ(Pixel13(6, 5), 42);
    EXPECT_EQ(CountPixels(43), 5);
    for (int y = 7; y <= 11; ++y) EXPECT_EQ(Pixel13(5, y), 43);

    Screen13(kStarColour);
    Row(20, 0, 9, 7);
    PutPixel13(3, 20, kStarColour);
    PutPixel13(4, 20, kBoxColour);
    DrawLineOver(0, 20, 9, 20, 42);
    EXPECT_EQ(CountPixels(42), 2);
    EXPECT_EQ(Pixel13(3, 20), 42);
    EXPECT_EQ(Pixel13(4, 20), 42);

    // Past the edges nothing wraps onto the neighbouring rows.
    Screen13(kStarColour);
    DrawLineOver(-3, 50, 2, 50, 42);
    DrawLineOver(317, 199, 325, 199, 42);
    DrawLineOver(10, 198, 10, 205, 42);
    EXPECT_EQ(CountPixels(42), 3 + 3 + 2);
    EXPECT_EQ(Pixel13(319, 49), kStarColour);
    EXPECT_EQ(Pixel13(0, 0), kStarColour);
  });
}

// Each step repeats the band's top row one row lower, so after 198 steps
// rows 1-199 all show row 1; the columns right of 310, row 0 and the video
// memory below the screen never change.
TEST_F(EffectsScreenTest, TheCurtainPullsRowOneDownTheWholeScreenInOneFramePerStep) {
  auto pattern = [](int x, int y) { return static_cast<uint8_t>(x * 3 + y * 7 + 1); };
  RunIntroPiece([&] {
    video::SetVideoMode(0x13);
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 320; ++x) PutPixel13(x, y, pattern(x, y));
    FillVideo(64000, 0xAA, 1536);
    const int64_t start = RetracesSinceModeSet();
    CurtainDrop();
    EXPECT_EQ(RetracesSinceModeSet() - start, 198);
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 320; ++x) {
        const uint8_t expected = (x > 310 || y == 0) ? pattern(x, y) : pattern(x, 1);
        ASSERT_EQ(Pixel13(x, y), expected) << x << "," << y;
      }
    for (uint32_t offset = 64000; offset < 65536; ++offset)
      ASSERT_EQ(Vga().planes[offset & 3][offset & ~3u], 0xAA) << offset;
  });
}

}  // namespace
}  // namespace kv9::intro::scenes
