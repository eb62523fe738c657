#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/host/audio/resampler.h"

namespace kv9::host {
namespace {

// One second of 8 kHz direct output (a change every sample) resampled to
// the output rate.
void BM_ResampleOneSecondOf8kHz(benchmark::State& st) {
  auto sound = std::make_unique<pc::SoundState>();
  std::vector<int16_t> out(kOutputRate);
  constexpr Nanos kStep = pc::kSecond / 8'000;
  Nanos t = 0;
  pc::ResamplerState state = Resampler::start(kOutputRate, 0, 0);
  for (auto _ : st) {
    Resampler r(state, *sound);
    size_t made = 0;
    for (int i = 0; i < 8'000; ++i, t += kStep) {
      pc::pushSoundChange(*sound, pc::SoundChange{t, (i * 37 % 256 - 128) * 200});
      made += r.render(std::span(out).subspan(std::min(made, out.size())), t);
    }
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_ResampleOneSecondOf8kHz)->Unit(benchmark::kMicrosecond);

// One second of silence (the menu without music), in device buffers.
void BM_ResampleOneSecondOfSilence(benchmark::State& st) {
  auto sound = std::make_unique<pc::SoundState>();
  std::vector<int16_t> out(512);
  pc::ResamplerState state = Resampler::start(kOutputRate, 0, 0);
  Resampler r(state, *sound);
  for (auto _ : st) {
    for (uint32_t made = 0; made < kOutputRate; made += 512) r.render(out);
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_ResampleOneSecondOfSilence)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kv9::host
