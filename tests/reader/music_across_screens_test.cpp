// The reader's music plays on while the reader reads an article, looks at a
// picture and opens the charts form, stops on "Musik aus" and comes back
// with the other module: the real kv9run on the headless host, recorded.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/files.h"
#include "tests/support/headless_folder.h"

namespace {

namespace fs = std::filesystem;

struct Wav {
  int rate = 0;
  std::vector<int16_t> samples;
};

// A 16-bit mono WAV as the headless host writes it.
Wav readWav(const fs::path& path) {
  const std::string bytes = kv9::tests::readFile(path);
  Wav wav;
  if (bytes.size() < 44) return wav;
  auto u32 = [&](size_t at) {
    return static_cast<uint32_t>(static_cast<uint8_t>(bytes[at]) | static_cast<uint8_t>(bytes[at + 1]) << 8 |
                                 static_cast<uint8_t>(bytes[at + 2]) << 16 | static_cast<uint8_t>(bytes[at + 3]) << 24);
  };
  wav.rate = static_cast<int>(u32(24));
  for (size_t i = 44; i + 1 < bytes.size(); i += 2) {
    wav.samples.push_back(static_cast<int16_t>(static_cast<uint8_t>(bytes[i]) | static_cast<uint8_t>(bytes[i + 1]) << 8));
  }
  return wav;
}

// The loudness of what changes in [from, to) seconds: RMS after taking away the mean.
double acLevel(const Wav& wav, double from, double to) {
  const size_t a = static_cast<size_t>(from * wav.rate);
  const size_t b = std::min(wav.samples.size(), static_cast<size_t>(to * wav.rate));
  if (b <= a) return 0;
  double mean = 0;
  for (size_t i = a; i < b; ++i) mean += wav.samples[i];
  mean /= static_cast<double>(b - a);
  double sum = 0;
  for (size_t i = a; i < b; ++i) sum += (wav.samples[i] - mean) * (wav.samples[i] - mean);
  return std::sqrt(sum / static_cast<double>(b - a)) / 32768.0;
}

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
