// Scene 5's particles: the glyph turn tables, a particle's path into and
// round the orbit, and the scene on the headless PC over the magazine's
// picture: its length, what it leaves on the two pages, and the wait for a
// key after it has ended by itself.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "intro/pictures/gif_decode.h"
#include "intro/pictures/pictures.h"
#include "intro/pictures/tests/picture_fixtures.h"
#include "intro/scenes/glyph_particles.h"
#include "intro/scenes/rotation_tables.h"
#include "intro/scenes/scenes.h"
#include "intro/sequence/keys.h"
#include "intro/testing/intro_fixture.h"
#include "intro/video/modes.h"

namespace kv9::intro::scenes {
namespace {

// The four quarter turns, where cos and sin are 0 and ±1: index a turns the
// glyph by (36 − a)·10°, so index 9 is 270°, 18 is 180°, 27 is 90°.
TEST(RotationTablesTest, QuarterTurnsMovePixelsExactlyAndIndexZeroIsUpright) {
  BuildRotationTables();
  struct Case {
    int a;
    std::function<RotationOffset(int c, int r)> expected;
  };
  const std::vector<Case> cases{
      {0, [](int c, int r) { return RotationOffset{int8_t(c), int8_t(r)}; }},
      {9, [](int c, int r) { return RotationOffset{int8_t(-r), int8_t(c)}; }},
      {18, [](int c, int r) { return RotationOffset{int8_t(-c), int8_t(-r)}; }},
      {27, [](int c, int r) { return RotationOffset{int8_t(r), int8_t(-c)}; }},
  };
  for (const Case& k : cases)
    for (int c = 0; c < kGlyphSize; ++c)
      for (int r = 0; r < kGlyphSize; ++r) {
        const RotationOffset want = k.expected(c, r), got = RotationTables[k.a][c][r];
        EXPECT_EQ(got.dx, want.dx) << "a " << k.a << " c " << c << " r " << r;
        EXPECT_EQ(got.dy, want.dy) << "a " << k.a << " c " << c << " r " << r;
      }
  // 10° steps keep every pixel at its distance from the reference point.
  for (int a = 0; a < kRotationAngles; ++a) {
    const RotationOffset corner = RotationTables[a][7][7];
    const int squared = corner.dx * corner.dx + corner.dy * corner.dy;
    EXPECT_NEAR(squared, 98, 14) << a;
  }
}

// x = 161 is still right of the orbit's entry: one more slide to 159, the
// orbit parameter untouched; the next frame is the orbit's first point.
TEST(GlyphParticleTest, AParticleAt161SlidesTo159ThenEntersTheOrbitAtTheTop) {
  GlyphParticle p{161, 10, 0};
  double orbit = 0.2;
  UpdateParticle(p, orbit);
  EXPECT_EQ(p.x, 159);
  EXPECT_EQ(p.y, 10);
  EXPECT_DOUBLE_EQ(orbit, 0.2);
  UpdateParticle(p, orbit);
  EXPECT_EQ(p.x, 156) << "160 − Round(105·sin 2°)";
  EXPECT_EQ(p.y, 10) << "100 − Round(90·cos 2°)";
  EXPECT_EQ(p.a, 0);
  EXPECT_NEAR(orbit, 0.32, 1e-12);
}

// One revolution from the top, first to the left, in 299 frames over the
// whole ellipse; then on to the left along the top, upright.
TEST(GlyphParticleTest, OneRevolutionRoundTheEllipseThenLeftAlongTheTop) {
  GlyphParticle p{160, 10, 0};
  double orbit = 0.2;
  int orbitFrames = 0, minX = 999, maxX = -999, minY = 999, maxY = -999;
  std::vector<GlyphParticle> path;
  while (orbit < 36.0) {
    UpdateParticle(p, orbit);
    path.push_back(p);
    ++orbitFrames;
    minX = std::min<int>(minX, p.x), maxX = std::max<int>(maxX, p.x);
    minY = std::min<int>(minY, p.y), maxY = std::max<int>(maxY, p.y);
  }
  EXPECT_EQ(orbitFrames, 299);
  EXPECT_EQ(minX, 55);
  EXPECT_EQ(maxX, 265);
  EXPECT_EQ(minY, 10);
  EXPECT_EQ(maxY, 190);
  EXPECT_LT(path[5].x, path[0].x) << "goes to the left first";
  EXPECT_GT(path[5].y, path[0].y);
  EXPECT_EQ(path[74].x, 55) << "a quarter turn: the left end";
  EXPECT_EQ(path.back().x, 161);
  UpdateParticle(p, orbit);
  EXPECT_EQ(p.x, 159);
  EXPECT_EQ(p.y, 10);
  EXPECT_EQ(p.a, 0);
}

using ParticleSceneTest = testing::IntroFixture;

std::vector<uint8_t> MagazineFile(const std::string& name) {
  std::ifstream in(std::string(KV9_MAGAZINE_DIR) + "/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The picture's pixel (x, y) from the decoder's plane buffers.
struct Picture {
  std::vector<uint8_t> planes = std::vector<uint8_t>(pictures::kGifWorkBytes);
  uint8_t at(int x, int y) const { return planes[size_t(x & 3) * pictures::kPlaneBytes + size_t(y * 80 + x / 4)]; }
};

Picture EndPicture() {
  Picture p;
  const std::vector<uint8_t> file = MagazineFile("kv9demo.end");
  EXPECT_TRUE(pictures::DecodeGif(file, std::span<uint8_t, pictures::kGifWorkBytes>(p.planes.data(), p.planes.size())));
  return p;
}

// The scene's steps up to its run, for tests that look between them.
void PrepareParticles() {
  BuildRotationTables();
  StartParticles();
  video::EnterModeX();
  pictures::LoadGifToPage("kv9demo.end", 0, 0);
  pictures::LoadGifToPage("kv9demo.end", 0, video::kPageSize);
}

// Particle 104 starts at x = 1355: 598 frames to x = 159, 299 round the
// orbit, back at x = 161, and 86 more to x = −11. Over a picture of colour
// 7 only, the glyphs' erase leaves their path in colour 0 on both pages:
// the ellipse and the top rows, not the centre.
TEST_F(ParticleSceneTest, UndisturbedTheRunStops983FramesAfterItsStartLeavingItsPathErased) {
  pictures::testing::GifImage image;
  image.globalTable = pictures::testing::RampTable(256);
  image.pixels.assign(320 * 200, 7);
  WriteFile("kv9demo.end", pictures::testing::GifFile(image));
  int64_t frames = 0;
  ASSERT_EQ(RunIntroPiece([&] {
              PrepareParticles();
              const int64_t start = RetracesSinceModeSet();
              ParticleRun();
              frames = RetracesSinceModeSet() - start;
            }),
            0)
      << Output();
  EXPECT_GE(frames, 983);
  EXPECT_LE(frames, 984);
  for (const int page : {0, 1}) {
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 320; ++x) {
        const uint8_t shown = PixelX(page, x, y);
        ASSERT_TRUE(shown == 7 || shown == 0) << "page " << page << " at " << x << "," << y;
      }
    struct Spot {
      int x, y;
      uint8_t colour;
    };
    for (const Spot s : {Spot{160, 100, 7}, Spot{100, 150, 7}, Spot{2, 12, 0}, Spot{300, 12, 0}})
      EXPECT_EQ(PixelX(page, s.x, s.y), s.colour) << "page " << page << " at " << s.x << "," << s.y;
    int leftEnd = 0, rightEnd = 0;
    for (int y = 90; y < 110; ++y)
      for (int x = 0; x < 8; ++x) {
        leftEnd += PixelX(page, 55 + x, y) == 0;
        rightEnd += PixelX(page, 258 + x, y) == 0;
      }
    EXPECT_GT(leftEnd, 40) << "page " << page;
    EXPECT_GT(rightEnd, 40) << "page " << page;
  }
}

// A key ends the run after that frame; the page on the screen then shows
// the chain of glyphs in colour 2 over the picture. The scene takes that
// key and leaves in BIOS mode 3.
TEST_F(ParticleSceneTest, AKeyEndsTheRunWithTheGlyphChainOnTheShownPage) {
  UseMagazineFolder();
  const Picture picture = EndPicture();
  int glyphPixels = 0, foreign = 0;
  ASSERT_EQ(RunIntroPiece(
                [&] {
                  PrepareParticles();
                  ParticleRun();
                  for (int y = 0; y < 200; ++y)
                    for (int x = 0; x < 320; ++x) {
                      const uint8_t shown = PixelX(video::DrawPage, x, y);
                      if (shown == picture.at(x, y)) continue;
                      if (shown == 2) ++glyphPixels;
                      else if (shown != 0) ++foreign;
                    }
                  EXPECT_TRUE(KeyWaiting());
                },
                "wait 12\nkey Space\nwait 1\n"),
            0)
      << Output();
  // About 80 characters round the ellipse and along the top, a dozen
  // pixels each.
  EXPECT_GT(glyphPixels, 500);
  EXPECT_EQ(foreign, 0);
}

// After the last particle has left the finished picture stays until a key:
// without one the machine is switched off with the scene still waiting.
TEST_F(ParticleSceneTest, AfterEndingByItselfTheSceneWaitsForOneKey) {
  UseMagazineFolder();
  struct Case {
    std::string script;
    std::optional<int> exit;
  };
  for (const Case& c : {Case{"wait 25\n", std::nullopt}, Case{"wait 25\nkey Space\nwait 1\n", 0}}) {
    bool returned = false;
    EXPECT_EQ(RunIntroPiece(
                  [&] {
                    ParticleScene();
                    returned = true;
                    EXPECT_FALSE(KeyWaiting());
                  },
                  c.script),
              c.exit)
        << c.script << Output();
    EXPECT_EQ(returned, c.exit.has_value()) << c.script;
    if (returned) {
      EXPECT_EQ(Machine().memory().read8(0x449), 0x03) << "BIOS mode 3";
    }
  }
}

}  // namespace
}  // namespace kv9::intro::scenes
