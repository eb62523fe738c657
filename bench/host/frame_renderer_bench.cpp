// The frame renderer's cost per frame in mode 13h, given the blocks of
// video memory written since the frame before (as the frame hand-off marks
// them): stars moving over a picture, as the intro's scenes draw them, few
// (scene 1's 150) or many (the shooter's 1 200).

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "platform/bios/tests/video_bios_fixture.h"
#include "platform/host/frame_renderer.h"

namespace {

using kv9::pc::VgaBlocks;
using kv9::pc::VgaState;

constexpr int kWidth = 320, kHeight = 200;

struct Star {
  int x, y, speed;
  uint8_t under;
};

// Where chained mode 13h keeps a pixel: byte x of the window in plane
// x mod 4, at x rounded down to a multiple of four.
uint8_t& pixel(VgaState& vga, int x, int y) {
  const auto offset = static_cast<uint32_t>(y * kWidth + x);
  return vga.planes[offset & 3][offset & ~3u];
}

// Writes a pixel and marks its block, as the frame hand-off would.
void putPixel(VgaState& vga, VgaBlocks& written, int x, int y, uint8_t colour) {
  uint8_t& byte = pixel(vga, x, y);
  byte = colour;
  written.mark(static_cast<size_t>(&byte - reinterpret_cast<const uint8_t*>(&vga)) / VgaBlocks::kBlock);
}

void MovingStars(benchmark::State& state) {
  kv9::pc::testing::VideoMachine s;
  s.int10(0x13);
  VgaState& vga = s.vga();
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      // A picture in the lower part, black sky above.
      pixel(vga, x, y) = y < 120 ? 0 : static_cast<uint8_t>(16 + (x * 7 + y * 3) % 200);
    }
  }
  std::vector<Star> stars;
  for (int i = 0; i < state.range(0); ++i) {
    stars.push_back(Star{(i * 7919) % kWidth, (i * 104729) % kHeight, 1 + i % 5, 0});
  }
  kv9::host::FrameRenderer renderer;
  renderer.render(vga, s.hercules(), kv9::pc::VideoAdapter::Vga, s.machine().now());
  VgaBlocks written;
  for (Star& star : stars) star.under = pixel(vga, star.x, star.y);
  size_t rows = 0;
  for (auto _ : state) {
    state.PauseTiming();
    written = VgaBlocks{};
    for (Star& star : stars) {
      putPixel(vga, written, star.x, star.y, star.under);
      star.x = (star.x - star.speed + kWidth) % kWidth;
      star.under = pixel(vga, star.x, star.y);
      putPixel(vga, written, star.x, star.y, 15);
    }
    state.ResumeTiming();
    benchmark::DoNotOptimize(
        renderer.render(vga, s.hercules(), kv9::pc::VideoAdapter::Vga, s.machine().now(), &written).rgb.data());
    rows += renderer.changes().rows.size();
  }
  state.counters["rows/frame"] = benchmark::Counter(static_cast<double>(rows), benchmark::Counter::kAvgIterations);
}
BENCHMARK(MovingStars)->Arg(150)->Arg(1200);

}  // namespace

BENCHMARK_MAIN();
