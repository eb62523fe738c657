// One intro scene again and again in the real window, for the window-cost
// benchmark: `kv9_scene_probe N` runs scene N (1-5, in the intro's order)
// from the magazine folder until the window closes.

#include <cstdlib>

#include "intro/scenes/scenes.h"
#include "intro/sequence/video_start.h"
#include "platform/crt/crt.h"
#include "platform/host/runner/run_program.h"

namespace {

int g_scene = 1;

void runScene() {
  using namespace kv9::intro::scenes;
  switch (g_scene) {
    case 2: ShooterScene(); break;
    case 3: StarfieldScene(); break;
    case 4: GreetingsScene(); break;
    case 5: ParticleScene(); break;
    default: StarLayerScene(); break;
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1) g_scene = std::atoi(argv[1]);
  return kv9::host::runProgram("KV9DEMO.EXE", [] {
    kv9::crt::init();
    kv9::intro::IntroVideoStart();
    for (;;) runScene();
  });
}
