// The wall time of one frame of the credits shooter on the headless host,
// retrace wait and sound included: the 16 000-byte latch copy, the line and
// fragment sprites, the shots and the ship. A frame has 14.3 ms of machine
// time; the host should spend a small fraction of that.

#include <benchmark/benchmark.h>

#include "bench/support/in_magazine.h"
#include "intro/scenes/shooter.h"
#include "intro/scenes/shooter_state.h"
#include "intro/sound/blaster_state.h"
#include "intro/sound/sample_playback.h"
#include "intro/video/modes.h"

namespace {

using namespace kv9;
using namespace kv9::intro;

void BM_ShooterFrame(benchmark::State& state) {
  bench::RunInMagazine([&] {
    sound::ResetBlasterState();
    video::EnterModeX();
    scenes::DrawStarBackground();
    scenes::LoadSpritesAndSamples();
    auto start = [] {
      scenes::ShipX = 100;
      scenes::ShipY = 120;
      scenes::ShotColumns = {};
      scenes::PrepareCreditLines();
    };
    start();
    for (auto _ : state) {
      // The lines and the ship as while the lines pass; before the end
      // phase the lines start again.
      if (scenes::Lines[scenes::kCreditLineCount - 1].y >= 240) {
        state.PauseTiming();
        start();
        state.ResumeTiming();
      }
      scenes::ShooterFrame();
    }
    if (sound::BlasterFound) sound::ShutdownBlaster();
    scenes::ReleaseSpritesAndSamples();
  });
  state.counters["frame"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                               benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ShooterFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
