// How fast the headless host carries a program that only polls the keyboard:
// machine seconds per wall second (the headless clock jumps ahead while the
// program polls, so this should be far above 100).

#include <benchmark/benchmark.h>

#include <chrono>

#include "platform/host/headless/headless_run.h"
#include "platform/pc.h"

namespace {

void PollingProgram(benchmark::State& state) {
  double machineSeconds = 0;
  double wallSeconds = 0;
  for (auto _ : state) {
    kv9::host::HeadlessRun run("wait 600\nquit\n");
    const auto start = std::chrono::steady_clock::now();
    run.run([] {
      for (;;) {
        kv9::pc::Registers k;
        k.ax = 0x0100;
        kv9::pc::intr(0x16, k);
        if (!k.zero()) return 0;
      }
    });
    wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    machineSeconds += static_cast<double>(run.machine().now()) / kv9::pc::kSecond;
  }
  state.counters["machine_s_per_wall_s"] = machineSeconds / wallSeconds;
}
BENCHMARK(PollingProgram)->Unit(benchmark::kMillisecond);

// The same with the music's 8 kHz timer interrupt running: every interrupt
// does a little port I/O, as the reader's mixer does.
void PollingWithTimerInterrupts(benchmark::State& state) {
  double machineSeconds = 0;
  double wallSeconds = 0;
  for (auto _ : state) {
    kv9::host::HeadlessRun run("wait 60\nquit\n");
    const auto start = std::chrono::steady_clock::now();
    run.run([] {
      auto& m = kv9::pc::machine();
      m.setVector(8, m.addHandler([&m] {
        m.in(0x22C);
        m.out(0x22C, 0x10);
        m.out(0x20, 0x20);
      }));
      m.out(0x43, 0x36);
      m.out(0x40, 149);
      m.out(0x40, 0);
      for (;;) {
        kv9::pc::Registers k;
        k.ax = 0x0100;
        kv9::pc::intr(0x16, k);
        if (!k.zero()) return 0;
      }
    });
    wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    machineSeconds += static_cast<double>(run.machine().now()) / kv9::pc::kSecond;
  }
  state.counters["machine_s_per_wall_s"] = machineSeconds / wallSeconds;
}
BENCHMARK(PollingWithTimerInterrupts)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
