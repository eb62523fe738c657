// The wall time of one paced frame of the intro's mode-13h effects on the
// headless host, retrace wait included: the star layers, the starfield
// run-up, the vector box and the curtain. A frame has 14.3 ms of machine
// time; the host should spend a small fraction of that.

#include <benchmark/benchmark.h>

#include <functional>

#include "bench/support/in_magazine.h"
#include "intro/scenes/curtain_drop.h"
#include "intro/scenes/star_layers.h"
#include "intro/scenes/starfield.h"
#include "intro/scenes/vector_box.h"
#include "intro/video/video.h"
#include "intro/video/video_memory.h"

namespace {

using namespace kv9;
using namespace kv9::intro;

void RunOnMode13(const std::function<void()>& body) {
  bench::RunInMagazine([&] {
    video::SetVideoMode(0x13);
    body();
  });
}

// A picture of vertical bars: colour 0 in every other 8-pixel column.
void BarPicture() {
  for (uint16_t y = 0; y < 200; ++y)
    for (uint16_t x = 0; x < 320; ++x) video::PutPixel13(x, y, (x / 8) % 2 ? 0 : 23);
}

void PerFrame(benchmark::State& state, int64_t framesPerIteration) {
  state.counters["frame"] = benchmark::Counter(static_cast<double>(state.iterations() * framesPerIteration),
                                               benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_StarLayerFrame(benchmark::State& state) {
  RunOnMode13([&] {
    BarPicture();
    scenes::StarLayers layers = scenes::CreateStarLayers();
    scenes::PlaceStars(layers);
    for (auto _ : state) {
      video::WaitRetrace();
      scenes::StarLayerStep(layers);
    }
  });
  PerFrame(state, 1);
}
BENCHMARK(BM_StarLayerFrame)->Unit(benchmark::kMicrosecond);

void BM_StarfieldRunUp(benchmark::State& state) {
  RunOnMode13([&] {
    video::FillVideo(0, scenes::kStarGround, 64000);
    scenes::Stars = scenes::StarTable;
    for (auto _ : state) scenes::StarfieldRunUp();
  });
  PerFrame(state, 1000);
}
BENCHMARK(BM_StarfieldRunUp)->Unit(benchmark::kMillisecond);

void BM_VectorBoxRun(benchmark::State& state) {
  RunOnMode13([&] {
    video::FillVideo(0, scenes::kStarColour, 64000);
    for (auto _ : state) scenes::VectorBoxRun();
  });
  PerFrame(state, 1000);
}
BENCHMARK(BM_VectorBoxRun)->Unit(benchmark::kMillisecond);

void BM_CurtainDrop(benchmark::State& state) {
  RunOnMode13([&] {
    BarPicture();
    for (auto _ : state) scenes::CurtainDrop();
  });
  PerFrame(state, 198);
}
BENCHMARK(BM_CurtainDrop)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
