#pragma once
// What the window benchmarks share: a virtual X display, a program started
// in a real window on it, and the CPU time a process has used.

#include <sys/types.h>

#include <map>
#include <string>
#include <vector>

namespace kv9::bench {

// Starts Xvfb on a free display (1280×1024×24); its pid and the display, pid -1 when none.
struct Display {
  pid_t pid = -1;
  std::string name;
};
Display startXvfb();
void stop(pid_t pid);

// Starts `program` with `args` in `folder` on `display`, with SDL's dummy
// audio unless `env` sets another; `env` adds to the environment.
pid_t startInWindow(const std::string& program, const std::vector<std::string>& args, const std::string& folder,
                    const std::string& display, const std::map<std::string, std::string>& env = {});

// User and system CPU seconds the process has used so far.
double cpuSeconds(pid_t pid);

// How many times the process's threads have gone to sleep so far (each
// sleep ends in a wake-up).
long sleepsSoFar(pid_t pid);

// CPU microseconds one timed wake-up costs this process on this machine
// (the same futex wait with a timeout the program sleeps in), over `count`
// sleeps of a few milliseconds.
double timedWakeUpMicros(int count = 200);

}  // namespace kv9::bench
