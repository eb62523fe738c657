// How fast the headless host carries a program that only polls the keyboard:
// machine seconds per wall second (the headless clock jumps ahead while the
// program polls, so this should be far above 100).

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "platform/host/headless/headless_run.h"
#include "platform/pc.h"

namespace {

// Polls the keyboard until a key arrives (none will).
int pollKeyboard() {
  for (;;) {
    kv9::pc::Registers k;
    k.ax = 0x0100;
    kv9::pc::intr(0x16, k);
    if (!k.zero()) return 0;
  }
}

// Runs `program` headless for `machineSeconds` and reports machine seconds per wall second.
template <typename Program>
void measure(benchmark::State& state, int machineSeconds, Program program) {
  double machineTime = 0;
  double wallTime = 0;
  const std::string script = "wait " + std::to_string(machineSeconds) + "\nquit\n";
  for (auto _ : state) {
    kv9::host::HeadlessRun run(script);
    const auto start = std::chrono::steady_clock::now();
    run.run(program);
    wallTime += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    machineTime += static_cast<double>(run.machine().now()) / kv9::pc::kSecond;
  }
  state.counters["machine_s_per_wall_s"] = machineTime / wallTime;
}

void PollingProgram(benchmark::State& state) { measure(state, 600, pollKeyboard); }
BENCHMARK(PollingProgram)->Unit(benchmark::kMillisecond);

// The same with the music's 8 kHz timer interrupt running: every interrupt
// does a little port I/O, as the reader's mixer does.
void PollingWithTimerInterrupts(benchmark::State& state) {
  measure(state, 60, [] {
    auto& m = kv9::pc::Machine::current();
    m.setVector(8, m.addHandler([&m] {
      m.in(0x22C);
      m.out(0x22C, 0x10);
      m.out(0x20, 0x20);
    }));
    m.out(0x43, 0x36);
    m.out(0x40, 149);
    m.out(0x40, 0);
    return pollKeyboard();
  });
}
BENCHMARK(PollingWithTimerInterrupts)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
