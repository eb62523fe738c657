// One full menu redraw on the headless host: reading and decoding the
// 640×480 background and drawing the page with its bar.

#include <benchmark/benchmark.h>

#include "bench/support/in_magazine.h"
#include "reader/shell/highlight_bar.h"
#include "reader/shell/menu_pages.h"
#include "reader/shell/menu_screen.h"
#include "reader/shell/menu_state.h"

namespace {

using namespace kv9;

void BM_RedrawMenu(benchmark::State& state) {
  bench::RunInMagazine([&] {
    for (auto _ : state) reader::shell::RedrawMenu();
  });
}
BENCHMARK(BM_RedrawMenu)->Unit(benchmark::kMillisecond);

// Both pages drawn over the background, as a page switch does twice.
void BM_DrawBothPages(benchmark::State& state) {
  bench::RunInMagazine([&] {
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
