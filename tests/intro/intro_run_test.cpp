// kv9demo as a reader meets it: the executable on the headless host in a
// copy of the magazine folder, recorded.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "tests/reader/headless_reader.h"
#include "tests/reader/recorded_wav.h"

namespace {

std::string Contents(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The last scene keeps its finished picture until a key: the script's one
// key comes long after every scene has ended by itself. The sound is the
// shooter's: scene 1 (2999 frames, about 43 s) is silent, and so is the
// time after the intro has shut the sound down.
TEST(IntroRun, WithoutAKeyTheIntroRunsToItsEndAndExitsWithZero) {
  kv9::tests::HeadlessReader intro("intro-no-key");
  EXPECT_EQ(intro.run("record intro.wav\nwait 400\nkey Space\nwait-exit\n", "kv9demo"), 0)
      << Contents(intro.dir() / "out.txt");
  EXPECT_EQ(Contents(intro.dir() / "out.txt").find("Runtime error"), std::string::npos);

  const kv9::tests::Wav wav = kv9::tests::readWav(intro.dir() / "intro.wav");
  ASSERT_GT(wav.rate, 0);
  EXPECT_LT(kv9::tests::acLevel(wav, 0, 42), 0.001) << "scene 1 is silent";
  double loudest = 0;
  for (double t = 43; t < 300; t += 1) loudest = std::max(loudest, kv9::tests::acLevel(wav, t, t + 1));
  EXPECT_GT(loudest, 0.05) << "the shooter's sounds";
  EXPECT_LT(kv9::tests::acLevel(wav, 300, 400), 0.001) << "nothing plays while the last picture waits";
}

}  // namespace
