// Scene 1 in the sequence: its length in retraces, and a key ending it
// (and nothing after it).

#include <gtest/gtest.h>

#include "intro/pictures/pictures.h"
#include "intro/scenes/scenes.h"
#include "intro/scenes/star_layers.h"
#include "intro/sequence/keys.h"
#include "intro/sequence/video_start.h"
#include "intro/testing/intro_fixture.h"
#include "platform/machine/vga_timing.h"

namespace kv9::intro {
namespace {

class SceneOne : public testing::IntroFixture {
 protected:
  SceneOne() { UseMagazineFolder(); }
  int64_t Frame(pc::Nanos t) { return pc::rasterPosition(pc::vgaTiming(Vga()), Vga().timingAnchor, t).frame; }
  // The retraces that began after the mode set and up to `t`.
  int64_t RetracesUpTo(pc::Nanos t) {
    const pc::RasterTiming timing = pc::vgaTiming(Vga());
    const pc::Nanos first = Vga().timingAnchor + timing.retraceStart * timing.linePeriod;
    return t < first ? 0 : (t - first) / timing.framePeriod() + 1;
  }
};

TEST_F(SceneOne, UndisturbedItRuns2999RetracesAfterItsPicture) {
  // Darkening the palette entry by entry at the retrace takes the first
  // retraces after the mode set; the headless machine is the same in every
  // run, so a run of the scene's preparation alone says how many.
  int64_t preparation = 0;
  RunIntroPiece([&] {
    IntroVideoStart();
    scenes::StarLayers layers = scenes::CreateStarLayers();
    pictures::LoadIffPicture("kv9demo.000", true, true);
    scenes::PlaceStars(layers);
    preparation = RetracesUpTo(Machine().now());
  });
  EXPECT_LT(preparation, 30);
  RunIntroPiece([&] {
    IntroVideoStart();
    scenes::StarLayerScene();
    EXPECT_EQ(RetracesUpTo(Machine().now()) - preparation, 2999);
  });
  EXPECT_EQ(ScriptError(), "");
}

TEST_F(SceneOne, AKeyEndsSceneOneAfterTheStepItArrivesInAndIsConsumed) {
  for (const char* key : {"Space", "Right"}) {
    RunIntroPiece(
        [&] {
          IntroVideoStart();
          scenes::StarLayerScene();
          const pc::Nanos keyDown = 5 * pc::kSecond;
          EXPECT_GE(Machine().now(), keyDown);
          EXPECT_LE(Frame(Machine().now()), Frame(keyDown) + 1) << key;
          // A plain key is gone; a cursor key leaves its second byte for the next stage.
          EXPECT_EQ(KeyWaiting(), std::string(key) == "Right") << key;
        },
        std::string("wait 5\nkey ") + key + "\nwait 3600\n");
  }
}

}  // namespace
}  // namespace kv9::intro
