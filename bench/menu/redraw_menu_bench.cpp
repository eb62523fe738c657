// One full menu redraw on the headless host: reading and decoding the
// 640×480 background and drawing the page with its bar.

#include <benchmark/benchmark.h>

#include "platform/crt/crt.h"
#include "platform/host/headless/headless_run.h"
#include "reader/shell/highlight_bar.h"
#include "reader/shell/menu_pages.h"
#include "reader/shell/menu_screen.h"
#include "reader/shell/menu_state.h"

namespace {

using namespace kv9;

void RunInMagazine(const std::function<void()>& body) {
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

void BM_RedrawMenu(benchmark::State& state) {
  RunInMagazine([&] {
    for (auto _ : state) reader::shell::RedrawMenu();
  });
}
BENCHMARK(BM_RedrawMenu)->Unit(benchmark::kMillisecond);

// Both pages drawn over the background, as a page switch does twice.
void BM_DrawBothPages(benchmark::State& state) {
  RunInMagazine([&] {
    reader::shell::RedrawMenu();
    for (auto _ : state) {
      reader::menu::DrawMenuPage(1);
      reader::menu::DrawMenuPage(0);
    }
  });
}
BENCHMARK(BM_DrawBothPages)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
