// kv9demo as a reader meets it: the executable on the headless host in a
// copy of the magazine folder, recorded.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "tests/support/headless_folder.h"
#include "tests/support/recorded_wav.h"

namespace {

using kv9::tests::acLevel;

// The last scene keeps its finished picture until a key: the script's one
// key comes long after every scene has ended by itself. The sound is the
// shooter's: scene 1 (2999 frames, about 43 s) is silent, and so is the
// time after the intro has shut the sound down.
TEST(IntroRun, WithoutAKeyTheIntroRunsToItsEndAndExitsWithZero) {
  kv9::tests::HeadlessFolder intro("intro-no-key", KV9_MAGAZINE_DIR);
  EXPECT_EQ(intro.run("kv9demo", "record intro.wav\nwait 400\nkey Space\nwait-exit\n"), 0) << intro.out();
  EXPECT_EQ(intro.out().find("Runtime error"), std::string::npos);

  const kv9::tests::Wav wav = kv9::tests::readWav(intro / "intro.wav");
  ASSERT_GT(wav.rate, 0);
  EXPECT_LT(acLevel(wav, 0, 42), 0.001) << "scene 1 is silent";
  double loudest = 0;
  for (double t = 43; t < 300; t += 1) loudest = std::max(loudest, acLevel(wav, t, t + 1));
  EXPECT_GT(loudest, 0.05) << "the shooter's sounds";
  EXPECT_LT(acLevel(wav, 300, 400), 0.001) << "nothing plays while the last picture waits";
}

TEST(IntroRun, AMissingDataFileEndsTheIntroWithTheIoErrorReportNamingIt) {
  for (const char* name : {"kv9demo.000", "8x10.fon"}) {
    kv9::tests::HeadlessFolder intro("intro-missing", KV9_MAGAZINE_DIR);
    std::filesystem::remove(intro / name);
    EXPECT_EQ(intro.run("kv9demo", "wait 400\nkey Space\nwait-exit\n"), 2) << name << intro.out();
    EXPECT_NE(intro.out().find("Runtime error 2 at "), std::string::npos) << intro.out();
    EXPECT_NE(intro.out().find(name), std::string::npos) << intro.out();
  }
}

}  // namespace
