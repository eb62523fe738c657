// The whole scene on the headless PC: its length at one frame per
// retrace, what it gives back at its end, a key, and the same frames
// without a sound card.

#include <gtest/gtest.h>

#include <filesystem>

#include "intro/scenes/scenes.h"
#include "intro/scenes/shooter_state.h"
#include "intro/scenes/tests/shooter_fixture.h"
#include "intro/sound/blaster_state.h"
#include "intro/sound/sample_playback.h"
#include "platform/pc.h"
#include "platform/rtl/runtime.h"
#include "tests/support/files.h"
#include "tests/support/temp_folder.h"

namespace kv9::intro::scenes::testing {
namespace {

using ShooterSceneTest = ShooterFixture;

constexpr uint8_t kIrq7Vector = 0x0F;

struct SceneRun {
  double seconds = 0;  // machine time of ShooterScene
  bool vectorKept = false, maskKept = false, heapKept = false;
  uint8_t mode = 0;
  bool blasterFound = false;
};

SceneRun RunScene() {
  SceneRun r;
  pc::Machine& m = pc::Machine::current();
  const pc::FarPtr vector = m.vector(kIrq7Vector);
  const uint8_t mask = m.pic().mask();
  const uint32_t heap = rtl::memAvail();
  const pc::Nanos start = m.now();
  ShooterScene();
  r.seconds = static_cast<double>(m.now() - start) / pc::kSecond;
  r.vectorKept = m.vector(kIrq7Vector) == vector;
  r.maskKept = m.pic().mask() == mask;
  r.heapKept = rtl::memAvail() == heap;
  r.mode = m.memory().read8(0x449);
  r.blasterFound = sound::BlasterFound;
  return r;
}

TEST_F(ShooterSceneTest, WithoutAKeyItRunsToTheEndOfItsFadeAtOneFramePerRetrace) {
  WriteShooterFiles();
  SceneRun run;
  EXPECT_EQ(RunIntroPiece([&] { run = RunScene(); }), 0) << Output();
  // Line 25 starts 750-759 pixels up and passes 250 after 500-505 frames at
  // 2 pixels a frame; the ship climbs from about 120 past −82 at 3 a frame
  // (about 68 frames); 63 fade steps follow.
  const double frames = run.seconds * 70.086;
  EXPECT_GT(frames, 620);
  EXPECT_LT(frames, 650);
  EXPECT_EQ(FadeLevel, 0);
  EXPECT_EQ(run.mode, 0x03);
  EXPECT_TRUE(run.blasterFound);
  EXPECT_TRUE(run.vectorKept);
  EXPECT_TRUE(run.maskKept);
  EXPECT_TRUE(run.heapKept);
}

TEST_F(ShooterSceneTest, AKeyEndsTheSceneAfterTheFrameAndIsConsumed) {
  WriteShooterFiles();
  SceneRun run;
  bool keyLeft = true;
  EXPECT_EQ(RunIntroPiece(
                [&] {
                  run = RunScene();
                  pc::Registers r;
                  r.ax = 0x0100;
                  pc::intr(0x16, r);
                  keyLeft = !r.zero();
                },
                "wait 2\nkey Space\nwait 3600\n"),
            0);
  EXPECT_GT(run.seconds, 1.9);
  EXPECT_LT(run.seconds, 2.1);
  EXPECT_FALSE(keyLeft);
  EXPECT_GT(FadeLevel, 0);
  EXPECT_TRUE(run.vectorKept);
  EXPECT_TRUE(run.heapKept);
}

TEST_F(ShooterSceneTest, WithoutACardTheSceneRunsTheSameFramesAndLeavesIrq7Alone) {
  WriteShooterFiles();
  const kv9::tests::TempFolder shots("shooter-shots");
  auto script = [&](const std::string& machine, const std::string& tag) {
    return machine + "wait 4\nshot " + (shots / (tag + "-4.png")).string() + "\nwait 3\nshot " +
           (shots / (tag + "-7.png")).string() + "\nwait 3600\n";
  };
  SceneRun withCard, without;
  EXPECT_EQ(RunIntroPiece([&] { withCard = RunScene(); }, script("", "card")), 0);
  sound::ResetBlasterState();
  EXPECT_EQ(RunIntroPiece([&] { without = RunScene(); }, script("machine sb=none\n", "none")), 0) << ScriptError();

  EXPECT_TRUE(withCard.blasterFound);
  EXPECT_FALSE(without.blasterFound);
  EXPECT_TRUE(without.vectorKept);
  EXPECT_TRUE(without.maskKept);
  EXPECT_NEAR(without.seconds, withCard.seconds, 0.001);  // the card's port accesses take a few µs
  for (const char* at : {"-4.png", "-7.png"}) {
    const std::string a = kv9::tests::readFile(shots / (std::string("card") + at));
    ASSERT_FALSE(a.empty()) << at;
    EXPECT_EQ(a, kv9::tests::readFile(shots / (std::string("none") + at))) << at;
  }
  EXPECT_NE(kv9::tests::readFile(shots / "card-4.png"), kv9::tests::readFile(shots / "card-7.png"));
}

}  // namespace
}  // namespace kv9::intro::scenes::testing
