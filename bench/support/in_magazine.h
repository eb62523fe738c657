#pragma once
// A benchmark's program on a headless PC whose drive C: is the built
// magazine folder, with the text-screen library started: the frame or
// redraw it measures finds the shipped files as the programs do.

#include <functional>

#include "platform/crt/crt.h"
#include "platform/host/headless/headless_run.h"

namespace kv9::bench {

inline void RunInMagazine(const std::function<void()>& body) {
  dos::DosSettings settings;
  settings.rootFolder = KV9_MAGAZINE_DIR;
  host::PcOptions options;
  options.dos = settings;
  host::HeadlessRun run("wait 86400\n", nullptr, {}, options);
  run.runProgram([&] {
    crt::init();
    body();
  });
}

}  // namespace kv9::bench
