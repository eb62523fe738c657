// RunIntro as a whole on the headless PC: its screens in order and its end.

#include <gtest/gtest.h>

#include "intro/intro_main.h"
#include "intro/testing/intro_fixture.h"

namespace kv9::intro {
namespace {

using Sequence = testing::IntroFixture;

// The last scene keeps its finished picture until a key: the script's one
// key comes long after every scene has ended by itself.
TEST_F(Sequence, WithoutAKeyTheIntroRunsToItsEndAndExitsWithZeroInTextMode) {
  UseMagazineFolder();
  EXPECT_EQ(RunIntroPiece([] { RunIntro(); }, "wait 3600\nkey Space\nwait 1\n"), 0) << Output();
  EXPECT_EQ(ScriptError(), "");
  EXPECT_EQ(Machine().memory().read8(0x449), 0x03) << "BIOS mode 3 at the end";
}

}  // namespace
}  // namespace kv9::intro
