// Scene 1 in the real window: how many wall seconds its 2999 frames take
// (at 70 Hz: 42.8 s plus the picture's load), so a host that misses
// retraces shows up. Run it in the magazine folder with a display (or
// under /work/shared/tools/window-shot); the CPU share of the same scene
// comes from kv9_sdl_idle_cpu with kv9demo as its probe.

#include <chrono>
#include <cstdio>

#include "intro/scenes/scenes.h"
#include "intro/sequence/video_start.h"
#include "platform/crt/crt.h"
#include "platform/host/runner/run_program.h"

int main() {
  return kv9::host::runProgram("KV9DEMO.EXE", [] {
    kv9::crt::init();
    kv9::intro::IntroVideoStart();
    const auto start = std::chrono::steady_clock::now();
    kv9::intro::scenes::StarLayerScene();
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::fprintf(stderr, "scene 1: %.2f s wall for 2999 frames (70 Hz: 42.8 s and the load)\n", wall);
  });
}
