// The scaler's cost per frame at the window size the cost table uses (a
// 320×200 frame in 1280×960): a star field that moves every frame (the
// intro's shooter: some 1 200 changed runs, 170 000 window pixels a frame)
// and one sprite moving over a still picture (the mode-13h scenes).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/host/sdl/window_scaler.h"

namespace {

using kv9::host::PixelTarget;
using kv9::host::Placement;
using kv9::host::WindowScaler;

constexpr int kFrameW = 320, kFrameH = 200, kWindowW = 1280, kWindowH = 960;

void setPixel(std::vector<uint8_t>& rgb, int x, int y, uint8_t level) {
  uint8_t* p = &rgb[(static_cast<size_t>(y) * kFrameW + static_cast<size_t>(x)) * 3];
  p[0] = p[1] = p[2] = level;
}

// Stars drifting left by one to three pixels a frame, over black.
void StarField(benchmark::State& state) {
  const Placement placement = kv9::host::placeFrame(kFrameW, kFrameH, kWindowW, kWindowH, kv9::host::ScaleMode::Sharp);
  std::vector<uint32_t> window(static_cast<size_t>(kWindowW) * kWindowH);
  const PixelTarget target{reinterpret_cast<uint8_t*>(window.data()), kWindowW * 4, kWindowW, kWindowH, 16, 8, 0};
  struct Star {
    int x, y, speed;
  };
  std::vector<Star> stars;
  for (int i = 0; i < 1200; ++i) stars.push_back(Star{(i * 7919) % kFrameW, (i * 104729) % kFrameH, 1 + i % 3});
  std::vector<uint8_t> rgb(static_cast<size_t>(kFrameW) * kFrameH * 3, 0);
  WindowScaler scaler;
  scaler.draw(kFrameW, kFrameH, rgb, placement, target);
  size_t rects = 0;
  for (auto _ : state) {
    for (Star& s : stars) {
      setPixel(rgb, s.x, s.y, 0);
      s.x = (s.x - s.speed + kFrameW) % kFrameW;
      setPixel(rgb, s.x, s.y, static_cast<uint8_t>(85 * s.speed));
    }
    rects += scaler.draw(kFrameW, kFrameH, rgb, placement, target).size();
    benchmark::DoNotOptimize(window.data());
  }
  state.counters["rects/frame"] = benchmark::Counter(static_cast<double>(rects), benchmark::Counter::kAvgIterations);
}
BENCHMARK(StarField);

// A 32×32 sprite moving two pixels a frame over a still picture.
void MovingSprite(benchmark::State& state) {
  const Placement placement = kv9::host::placeFrame(kFrameW, kFrameH, kWindowW, kWindowH, kv9::host::ScaleMode::Sharp);
  std::vector<uint32_t> window(static_cast<size_t>(kWindowW) * kWindowH);
  const PixelTarget target{reinterpret_cast<uint8_t*>(window.data()), kWindowW * 4, kWindowW, kWindowH, 16, 8, 0};
  std::vector<uint8_t> picture(static_cast<size_t>(kFrameW) * kFrameH * 3);
  for (size_t i = 0; i < picture.size(); ++i) picture[i] = static_cast<uint8_t>(i * 31 / 7);
  WindowScaler scaler;
  scaler.draw(kFrameW, kFrameH, picture, placement, target);
  std::vector<uint8_t> rgb = picture;
  int at = 0;
  for (auto _ : state) {
    const int next = (at + 2) % (kFrameW - 32);
    for (int y = 80; y < 112; ++y) {
      const size_t row = static_cast<size_t>(y) * kFrameW * 3;
      std::copy_n(picture.begin() + static_cast<ptrdiff_t>(row + static_cast<size_t>(at) * 3), 32 * 3,
                  rgb.begin() + static_cast<ptrdiff_t>(row + static_cast<size_t>(at) * 3));
      for (int x = next; x < next + 32; ++x) setPixel(rgb, x, y, 255);
    }
    at = next;
    benchmark::DoNotOptimize(scaler.draw(kFrameW, kFrameH, rgb, placement, target));
  }
}
BENCHMARK(MovingSprite);

}  // namespace

BENCHMARK_MAIN();
