#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "platform/host/audio/resampler.h"
#include "platform/machine/sound_signal.h"

namespace kv9::host {
namespace {

using pc::kMillisecond;
using pc::kSecond;
using pc::SoundChange;

class ResamplerTest : public ::testing::Test {
 protected:
  void push(Nanos t, int32_t level) { ASSERT_TRUE(pc::pushSoundChange(*sound, SoundChange{t, level})); }

  std::unique_ptr<pc::SoundState> sound = std::make_unique<pc::SoundState>();
};

TEST_F(ResamplerTest, EachSampleIsTheHeldLevelAveragedOverItsInterval) {
  pc::ResamplerState state = Resampler::start(1000, 0, 0);  // 1 ms a sample
  Resampler r(state, *sound, /*cutoffHz=*/0);
  push(kMillisecond / 2, 10'000);      // half of sample 0
  push(2 * kMillisecond, -4'000);      // all of sample 2
  push(3 * kMillisecond + kMillisecond / 4, 4'000);  // a quarter of sample 3 at -4000
  std::vector<int16_t> out(5);
  ASSERT_EQ(r.render(out), 5u);
  EXPECT_EQ(out, (std::vector<int16_t>{5'000, 10'000, -4'000, 2'000, 4'000}));
}

TEST_F(ResamplerTest, MakesOnlySamplesThatEndByTheGivenTime) {
  pc::ResamplerState state = Resampler::start(1000, 5 * kMillisecond, 0);
  Resampler r(state, *sound);
  std::vector<int16_t> out(100);
  EXPECT_EQ(r.render(out, 5 * kMillisecond + 999'999), 0u);
  EXPECT_EQ(r.render(out, 8 * kMillisecond), 3u);
  EXPECT_EQ(r.position(), 8 * kMillisecond);
}

// At 44.1 kHz a sample lasts no whole number of nanoseconds: sample n ends
// at floor(n s / 44 100) after the origin, however the output is asked for.
TEST_F(ResamplerTest, SampleBoundariesStayExactAtTheOutputRate) {
  constexpr Nanos kOrigin = 123;
  pc::ResamplerState state = Resampler::start(kOutputRate, kOrigin, 0);
  Resampler r(state, *sound);
  std::vector<int16_t> out(3 * kOutputRate);
  uint64_t made = 0;
  for (const uint64_t n : {1ull, 7ull, 1'000ull, 3ull * kOutputRate - 17}) {
    const Nanos end = kOrigin + static_cast<Nanos>(n * kSecond / kOutputRate);
    made += r.render(std::span(out).subspan(0, out.size()), end - 1);
    EXPECT_EQ(made, n - 1) << "sample " << n << " ends at " << end;
    made += r.render(std::span(out).subspan(0, out.size()), end);
    EXPECT_EQ(made, n);
    EXPECT_EQ(r.position(), end);
  }
}

TEST_F(ResamplerTest, LateChangesAreCountedAndTakeEffectAtOnce) {
  pc::ResamplerState state = Resampler::start(1000, 0, 0);
  Resampler r(state, *sound, 0);
  std::vector<int16_t> out(2);
  r.render(out);
  push(kMillisecond, 7'000);  // its time has been played already
  r.render(out);
  EXPECT_EQ(out[0], 7'000);
  EXPECT_EQ(state.lateChanges, 1u);
}

// After a long silence the output rests on the level without the filter's
// arithmetic; a step out of it still goes through the filter, and the new
// level is held exactly once the filter has settled on it.
TEST_F(ResamplerTest, AStepOutOfSilenceIsFilteredThenHeld) {
  pc::ResamplerState state = Resampler::start(kOutputRate, 0, 0);
  Resampler r(state, *sound);
  std::vector<int16_t> silence(kOutputRate / 10);
  r.render(silence);
  push(r.position(), 10'000);
  std::vector<int16_t> out(kOutputRate / 10);
  r.render(out);
  EXPECT_GT(out[0], 0);
  EXPECT_LT(out[0], 5'000) << "the edge is smoothed, not passed as it is";
  EXPECT_GT(*std::max_element(out.begin(), out.end()), 10'000) << "the filter's overshoot, not cut short by the held level";
  EXPECT_EQ(out.back(), 10'000);
  EXPECT_EQ(*std::min_element(silence.begin(), silence.end()), 0);
  EXPECT_EQ(*std::max_element(silence.begin(), silence.end()), 0);
}

TEST_F(ResamplerTest, SteadyLevelsPassTheFilterUnchanged) {
  pc::ResamplerState state = Resampler::start(kOutputRate, 0, 0);
  Resampler r(state, *sound);
  push(0, 12'345);
  std::vector<int16_t> out(kOutputRate / 10);
  r.render(out);
  EXPECT_EQ(out.back(), 12'345);
}

// The power of `signal` at `hz` (Goertzel).
double powerAt(const std::vector<int16_t>& signal, double hz, double rate) {
  const double k = 2.0 * std::cos(2.0 * std::numbers::pi * hz / rate);
  double s1 = 0, s2 = 0;
  for (const int16_t x : signal) {
    const double s0 = x + k * s1 - s2;
    s2 = s1;
    s1 = s0;
  }
  return s1 * s1 + s2 * s2 - k * s1 * s2;
}

struct ToneResult {
  double toneAmplitude;
  double imageDb;  // the 7 kHz image relative to the tone
};

ToneResult resampleA1kHzTone(double cutoffHz) {
  // A 1 kHz tone made of 8 kHz steps, as the reader's music is.
  auto sound = std::make_unique<pc::SoundState>();
  constexpr Nanos kStep = kSecond / 8'000;
  std::vector<int16_t> out(kOutputRate / 2);
  pc::ResamplerState state = Resampler::start(kOutputRate, 0, 0);
  Resampler r(state, *sound, cutoffHz);
  size_t made = 0;
  for (int i = 0; made < out.size(); ++i) {
    const double v = 20'000 * std::sin(2 * std::numbers::pi * 1'000.0 * i / 8'000.0);
    EXPECT_TRUE(pc::pushSoundChange(*sound, SoundChange{i * kStep, static_cast<int32_t>(std::lround(v))}));
    made += r.render(std::span(out).subspan(made), i * kStep);
  }
  const std::vector<int16_t> settled(out.begin() + 1000, out.end());
  const double tone = powerAt(settled, 1'000, kOutputRate);
  return {2.0 * std::sqrt(tone) / static_cast<double>(settled.size()),
          10 * std::log10(powerAt(settled, 7'000, kOutputRate) / tone)};
}

TEST(ResamplerFilter, TheImagesOf8kHzOutputAreWellBelowTheTone) {
  const ToneResult unfiltered = resampleA1kHzTone(0);
  const ToneResult filtered = resampleA1kHzTone(kLowPassHz);
  EXPECT_GT(unfiltered.imageDb, -20.0) << "the steps alone leave a strong image at 7 kHz";
  EXPECT_LT(filtered.imageDb, -26.0);
  EXPECT_GT(filtered.toneAmplitude, 0.85 * 20'000) << "the tone itself passes";
}

}  // namespace
}  // namespace kv9::host
