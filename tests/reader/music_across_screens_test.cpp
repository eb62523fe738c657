// The reader's music plays on while the reader reads an article, looks at a
// picture and opens the charts form, stops on "Musik aus" and comes back
// with the other module: the real kv9run on the headless host, recorded.

#include <gtest/gtest.h>

#include <string>

#include "tests/support/files.h"
#include "tests/support/headless_folder.h"
#include "tests/support/recorded_wav.h"

namespace {

using kv9::tests::acLevel;
using kv9::tests::readWav;
using kv9::tests::Wav;

TEST(ReaderMusic, PlaysAcrossEveryScreenStopsOnMusicOffAndSwitchesModules) {
  kv9::tests::HeadlessFolder reader("music-tour", KV9_MAGAZINE_DIR);
  EXPECT_EQ(reader.run("kv9run", kv9::tests::readFile(KV9_TOUR_SCRIPT)), 0) << "the tour ends through the quit entry";
  const Wav wav = readWav(reader.dir() / "music.wav");
  ASSERT_GT(wav.rate, 0);

  // Module 1 from the click at 2 s through the article (5-8 s), the picture
  // (11-14 s) and the charts form (16.7-19.8 s) until "Musik aus" at 21.9 s:
  // no quarter second without music.
  for (double t = 2.5; t < 21.5; t += 0.25) {
    EXPECT_GT(acLevel(wav, t, t + 0.25), 0.02) << "a gap in the music at " << t << " s";
  }
  EXPECT_LT(acLevel(wav, 22.3, 24.8), 0.001) << "silence after Musik aus";
  for (double t = 25.3; t < 28.8; t += 0.25) {
    EXPECT_GT(acLevel(wav, t, t + 0.25), 0.02) << "module 2 at " << t << " s";
  }
}

}  // namespace
