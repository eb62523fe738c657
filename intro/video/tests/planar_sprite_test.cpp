// Planar sprites on the unchained pages: the block layout, clipping at every
// edge (left of 0 at positions that are not a multiple of 4), transparency
// and the round trip through GrabSprite.

#include <gtest/gtest.h>

#include "intro/testing/intro_fixture.h"
#include "intro/video/modes.h"
#include "intro/video/pixels.h"
#include "intro/video/planar_sprite.h"
#include "intro/video/video_memory.h"

namespace kv9::intro::video {
namespace {

class Sprites : public testing::IntroFixture {
 protected:
  // A width × height sprite whose pixel (c, r) is Value(c, r), 0 where `hole`.
  static PlanarSprite Make(uint16_t width, uint16_t height, int holeColumn = -1) {
    PlanarSprite s;
    s.width = width;
    s.height = height;
    for (int b = 0; b < 4; ++b)
      for (int r = 0; r < height; ++r)
        for (int c = b; c < width; c += 4) s.pixels.push_back(c == holeColumn ? 0 : Value(c, r));
    return s;
  }
  static uint8_t Value(int c, int r) { return static_cast<uint8_t>(1 + c + 16 * r); }

  // Page 1 filled with 0xEE, the sprite drawn at (x, y); every pixel of the
  // page is either the sprite's (inside the screen) or still 0xEE.
  void ExpectDrawnExactly(int16_t x, int16_t y, const PlanarSprite& sprite, int holeColumn = -1) {
    RunIntroPiece([&] {
      EnterModeX();
      FillVideo(kPageSize, 0xEE, kPageSize);  // all four planes of page 1
      DrawSprite(1, x, y, sprite);
      int drawn = 0;
      for (int py = 0; py < 200; ++py)
        for (int px = 0; px < 320; ++px) {
          const int c = px - x, r = py - y;
          const bool inside = c >= 0 && c < sprite.width && r >= 0 && r < sprite.height && c != holeColumn;
          const uint8_t want = inside ? Value(c, r) : 0xEE;
          drawn += inside;
          ASSERT_EQ(PixelX(1, px, py), want) << "pixel " << px << "," << py << " sprite at " << x << "," << y;
        }
      for (int p = 0; p < 4; ++p) ASSERT_EQ(Vga().planes[p][0], 0) << "page 0 untouched";
      EXPECT_EQ(Vga().graphics[pc::gc::kMode] & 3, 0) << "write mode 0 after drawing";
      visible = drawn;
    });
  }
  int visible = 0;
};

TEST_F(Sprites, DrawSpriteWritesExactlyTheVisiblePixelsInTheirPlanes) {
  const PlanarSprite sprite = Make(11, 6);
  struct Case {
    int16_t x, y;
    int visible;
  };
  for (const Case c : {Case{40, 30, 66}, Case{41, 30, 66}, Case{-3, 10, 48}, Case{-6, 0, 30}, Case{-1, -2, 40},
                       Case{315, 197, 15}, Case{2, 196, 44}, Case{319, 0, 6}}) {
    ExpectDrawnExactly(c.x, c.y, sprite);
    EXPECT_EQ(visible, c.visible) << "at " << c.x << "," << c.y;
  }
}

TEST_F(Sprites, OffScreenSpritesDrawNothing) {
  const PlanarSprite sprite = Make(11, 6);
  for (const auto& [x, y] : {std::pair<int16_t, int16_t>{320, 0}, {-11, 0}, {0, 200}, {0, -6}, {-100, -100}}) {
    ExpectDrawnExactly(x, y, sprite);
    EXPECT_EQ(visible, 0);
  }
}

TEST_F(Sprites, PixelValueZeroLeavesThePage) {
  ExpectDrawnExactly(-2, 3, Make(9, 4, 5), 5);
  EXPECT_EQ(visible, 7 * 4 - 4);
}

TEST_F(Sprites, GrabSpriteReadsWhatDrawSpriteDraws) {
  RunIntroPiece([&] {
    EnterModeX();
    DrawPage = 2;
    for (uint16_t y = 0; y < 8; ++y)
      for (uint16_t x = 0; x < 13; ++x) PutPixelX(static_cast<uint16_t>(101 + x), static_cast<uint16_t>(50 + y), Value(x, y));
    DrawPage = 0;
    PlanarSprite grabbed;
    GrabSprite(2, 101, 50, 13, 8, grabbed);
    const PlanarSprite made = Make(13, 8);
    EXPECT_EQ(grabbed.width, 13);
    EXPECT_EQ(grabbed.height, 8);
    EXPECT_EQ(grabbed.pixels, made.pixels);
    DrawSprite(0, 7, 9, grabbed);
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 13; ++x) EXPECT_EQ(PixelX(0, 7 + x, 9 + y), Value(x, y));
  });
}

}  // namespace
}  // namespace kv9::intro::video
