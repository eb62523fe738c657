// Scenes 1, 3 and 4 on the headless PC: scene 1's length in retraces with
// the magazine's picture and with one that has no colour 0, its stars only
// on colour 0, and the screens the scenes leave.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "intro/pictures/iff_decode.h"
#include "intro/pictures/pictures.h"
#include "intro/pictures/tests/picture_fixtures.h"
#include "intro/scenes/scenes.h"
#include "intro/scenes/starfield.h"
#include "intro/sequence/keys.h"
#include "intro/sequence/video_start.h"
#include "intro/testing/intro_fixture.h"
#include "tests/support/files.h"

namespace kv9::intro::scenes {
namespace {

namespace fixtures = pictures::testing;

using ScenesTest = testing::IntroFixture;

std::vector<uint8_t> MagazineFile(const std::string& name) {
  const std::string bytes = tests::readFile(std::filesystem::path(KV9_MAGAZINE_DIR) / name);
  return {bytes.begin(), bytes.end()};
}

// Every pixel colour 7, each plane row one repeat run.
std::vector<uint8_t> PictureWithoutColourZero() {
  fixtures::Bytes body;
  for (int row = 0; row < 200; ++row)
    for (int plane = 0; plane < 8; ++plane) {
      body.push_back(0xD9);  // 40 copies of the next byte
      body.push_back(plane < 3 ? 0xFF : 0x00);
    }
  return fixtures::IffFile({{"BMHD", fixtures::Bytes(20, 0)},
                            {"CMAP", fixtures::CmapData([](size_t i) {
                               return std::array<uint8_t, 3>{uint8_t(i), uint8_t(i), uint8_t(i)};
                             })},
                            {"BODY", body}});
}

// The undisturbed scene: 2999 frames after the picture's load. The load
// blacks the palette out with a retrace wait per DAC entry, and as on the
// PC a retrace is over after a dozen entries, so the load takes retraces of
// its own. The scene's closing key test follows the loop's last one with
// nothing in between, which the machine takes for a wait for a key: time
// moves on to the next timer tick (at most 55 ms, under 4 frames).
TEST_F(ScenesTest, StarLayersRun2999FramesAlsoOnAPictureWithoutColourZero) {
  WriteFile("kv9demo.000", PictureWithoutColourZero());
  for (const bool withoutZero : {true, false}) {
    if (!withoutZero) UseMagazineFolder();
    int64_t load = 0, scene = 0;
    ASSERT_EQ(RunIntroPiece([&] {
                IntroVideoStart();
                pictures::LoadIffPicture("kv9demo.000", true, true);
                load = RetracesSinceModeSet();
                IntroVideoStart();
                StarLayerScene();
                scene = RetracesSinceModeSet();
              }),
              0)
        << Output();
    const char* picture = withoutZero ? "without colour 0" : "the magazine's picture";
    EXPECT_LT(load, 30) << picture;
    EXPECT_GE(scene, load + 2999) << picture;
    EXPECT_LE(scene, load + 2999 + 4) << picture;
    if (withoutZero) {
      for (int y = 1; y < 200; ++y)
        for (int x = 0; x < 320; ++x) ASSERT_EQ(Pixel13(x, y), 7) << "no star shows at " << x << "," << y;
    }
  }
}

// A key ends the scene after that frame's step; the stars stay where they
// are, each on a pixel that is colour 0 in the picture.
TEST_F(ScenesTest, AKeyEndsTheStarLayersWithEveryStarOnColourZero) {
  UseMagazineFolder();
  const pictures::IffPicture picture = pictures::DecodeIff(MagazineFile("kv9demo.000"));
  ASSERT_TRUE(picture.complete);
  int64_t retraces = 0;
  ASSERT_EQ(RunIntroPiece(
                [&] {
                  IntroVideoStart();
                  StarLayerScene();
                  retraces = RetracesSinceModeSet();
                  EXPECT_FALSE(KeyWaiting());
                },
                "wait 5\nkey Space\nwait 60\n"),
            0);
  EXPECT_GT(retraces, 340);
  EXPECT_LT(retraces, 360);
  int stars = 0;
  for (int y = 1; y < 200; ++y)
    for (int x = 0; x < 320; ++x) {
      const uint8_t shown = picture.screenRows[size_t(y - 1) * 320 + size_t(x)];
      if (Pixel13(x, y) == shown) continue;
      ++stars;
      EXPECT_EQ(Pixel13(x, y), 15) << x << "," << y;
      EXPECT_EQ(shown, 0) << x << "," << y;
    }
  EXPECT_GT(stars, 120);
  EXPECT_LE(stars, 150);
}

// Undisturbed, scene 3 runs two run-ups of 1000 frames with their 286-frame
// slow-downs, 1.2 s of pauses, 1000 frames of box and 1 s; it leaves the
// glow colour as it found it and the picture under the block picture back.
TEST_F(ScenesTest, TheStarfieldSceneRunsItsStagesAndPutsTheBlockAreaBack) {
  UseMagazineFolder();
  const pictures::IffPicture picture = pictures::DecodeIff(MagazineFile("kv9demo.001"));
  ASSERT_TRUE(picture.complete);
  int64_t retraces = 0;
  ASSERT_EQ(RunIntroPiece([&] {
              IntroVideoStart();
              StarfieldScene();
              retraces = RetracesSinceModeSet();
            }),
            0)
      << Output();
  const int64_t stages = 2 * (1000 + 286) + 1000;
  EXPECT_GT(retraces, stages + 2.2 * 70);
  EXPECT_LT(retraces, stages + 2.2 * 70 + 60);
  const uint8_t glow = Pixel13(kGlowX, kGlowY);
  for (int c = 0; c < 3; ++c) EXPECT_EQ(Vga().dac[3 * glow + c], picture.palette[3 * glow + c]);
  // A star leaving the window is drawn once more at its old place, so a
  // colour-15 pixel there may hold a star.
  for (int y = 101; y <= 170; ++y)
    for (int x = 230; x <= 310; ++x) {
      const uint8_t shown = picture.screenRows[size_t(y - 1) * 320 + size_t(x)];
      if (shown == kStarGround && Pixel13(x, y) == kStarColour) continue;
      ASSERT_EQ(Pixel13(x, y), shown) << x << "," << y;
    }
}

// A key ends the scroller; the curtain then pulls screen row 1 down over
// the whole picture but the columns right of 310.
TEST_F(ScenesTest, AKeyEndsTheScrollerAndTheCurtainFallsOverThePicture) {
  UseMagazineFolder();
  const pictures::IffPicture picture = pictures::DecodeIff(MagazineFile("kv9demo.rvx"));
  ASSERT_TRUE(picture.complete);
  ASSERT_EQ(RunIntroPiece(
                [&] {
                  IntroVideoStart();
                  GreetingsScene();
                  EXPECT_FALSE(KeyWaiting());
                },
                "wait 3\nkey Space\nwait 60\n"),
            0);
  for (int y = 1; y < 200; ++y)
    for (int x = 0; x <= 310; ++x) ASSERT_EQ(Pixel13(x, y), Pixel13(x, 1)) << x << "," << y;
  for (int x = 0; x <= 310; ++x) ASSERT_EQ(Pixel13(x, 1), picture.screenRows[size_t(x)]) << x;
}

}  // namespace
}  // namespace kv9::intro::scenes
