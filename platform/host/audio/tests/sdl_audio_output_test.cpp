#include <gtest/gtest.h>
#include <stdlib.h>

#include <vector>

#include "platform/host/audio/sdl_audio_output.h"
#include "platform/machine/sound_signal.h"

namespace kv9::host {
namespace {

using pc::kMillisecond;

class SdlAudioOutputTest : public ::testing::Test {
 protected:
  SdlAudioOutput::Options options() {
    SdlAudioOutput::Options o;
    o.machineNow = [this] { return now; };
    return o;
  }
  // Plays `buffers` device buffers of 512 frames, machine time moving on with them.
  std::vector<int16_t> play(SdlAudioOutput& out, int buffers) {
    std::vector<int16_t> all, buffer(512);
    for (int i = 0; i < buffers; ++i) {
      now += 512 * pc::kSecond / kOutputRate;
      out.fill(buffer, now);
      all.insert(all.end(), buffer.begin(), buffer.end());
    }
    return all;
  }

  pc::SharedDevices devices = pc::SharedDevices::createPrivate(pc::MachineProfile{}, pc::HostKind::RealTime);
  pc::SoundSignal signal{devices.block().sound};
  Nanos now = 0;
};

TEST_F(SdlAudioOutputTest, ChangesMadeInTimeArePlayedTheLagLaterWithoutUnderruns) {
  SdlAudioOutput out(devices.block(), options(), SdlAudioOutput::NoDevice{});
  std::vector<int16_t> all;
  for (int i = 0; i < 40; ++i) {
    // The program sets the DAC as machine time passes.
    signal.setBlaster(now + 5 * kMillisecond, static_cast<uint8_t>(i % 2 ? 0xFF : 0x00), true);
    const std::vector<int16_t> part = play(out, 1);
    all.insert(all.end(), part.begin(), part.end());
  }
  EXPECT_EQ(out.underruns(), 0u);
  EXPECT_EQ(out.callbacks(), 40u);
  // The stream begins the lag before machine time 0: the first change
  // (machine time 5 ms) is sample 5 ms + lag into it.
  size_t firstLoud = 0;
  while (firstLoud < all.size() && all[firstLoud] > -10'000) ++firstLoud;
  const double lag = static_cast<double>(options().lag) / pc::kSecond;
  EXPECT_NEAR(static_cast<double>(firstLoud), (0.005 + lag) * kOutputRate, 0.002 * kOutputRate);
  EXPECT_LE(out.latency(), 40 * kMillisecond);
}

TEST_F(SdlAudioOutputTest, AChangeThatComesTooLateCountsAsAnUnderrun) {
  SdlAudioOutput out(devices.block(), options(), SdlAudioOutput::NoDevice{});
  play(out, 10);
  signal.setBlaster(now - 30 * kMillisecond, 0xFF, true);  // the program fell behind
  const std::vector<int16_t> part = play(out, 2);
  EXPECT_EQ(out.underruns(), 1u);
  EXPECT_GT(part.back(), 20'000) << "the late level is played at once";
}

// Under load the program and the audio thread fall behind together: the
// late callback nudges the output forward over the late change.
TEST_F(SdlAudioOutputTest, ALateChangeTheOutputSkipsOverStillCountsAsAnUnderrun) {
  SdlAudioOutput out(devices.block(), options(), SdlAudioOutput::NoDevice{});
  play(out, 10);
  signal.setBlaster(now - 30 * kMillisecond, 0xFF, true);
  now += 5 * kMillisecond;
  play(out, 1);
  EXPECT_EQ(out.underruns(), 1u);
}

TEST_F(SdlAudioOutputTest, AfterAClockJumpTheOutputFollowsMachineTime) {
  SdlAudioOutput out(devices.block(), options(), SdlAudioOutput::NoDevice{});
  play(out, 4);
  now += 2 * pc::kSecond;
  signal.setBlaster(now + 2 * kMillisecond, 0xFF, true);
  const std::vector<int16_t> part = play(out, 8);
  EXPECT_EQ(out.underruns(), 0u) << "the output jumped instead of playing the gap";
  EXPECT_GT(part.back(), 20'000);
}

TEST(SdlAudioDevice, OpensAndRunsItsCallbackOnTheDummyDriver) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  auto devices = pc::SharedDevices::createPrivate(pc::MachineProfile{}, pc::HostKind::RealTime);
  std::optional<SdlAudioOutput> out;
  try {
    out.emplace(devices.block(), SdlAudioOutput::Options{});
  } catch (const std::runtime_error& e) {
    GTEST_SKIP() << e.what();
  }
  for (int i = 0; i < 300 && out->callbacks() < 3; ++i) SDL_Delay(10);
  EXPECT_GE(out->callbacks(), 3u);
  out.reset();
}

}  // namespace
}  // namespace kv9::host
