#pragma once
// Starting a host program as a child process and waiting for its end: the
// seam between DOS exec and the host, so that tests can put a fake in.

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kv9::dos {

struct LaunchRequest {
  std::string program;                 // host path of the executable
  std::vector<std::string> arguments;  // without the program itself
  std::string workingFolder;           // host folder the child starts in
  int deviceFd = -1;                   // shared device block the child attaches to; -1 for none
  // True once the machine is switched off: the child is then ended (see
  // makeHostLauncher) instead of being waited for without end.
  std::function<bool()> switchedOff;
};

struct LaunchResult {
  bool started = false;  // false: the program could not be started at all
  int exitCode = 0;      // 0-255; 128 + the signal when killed
  bool killed = false;   // ended by a signal rather than by exiting
};

class ProcessLauncher {
 public:
  virtual ~ProcessLauncher() = default;
  // Runs the program and returns when it has ended.
  virtual LaunchResult run(const LaunchRequest& request) = 0;
};

// The real launcher: fork and exec with the host environment, plus
// KV9_DEVICE_FD naming the device block, and a wait for the child's end.
// The child never outlives the thread that started it (it gets SIGKILL when
// that thread ends, by any cause). Once `switchedOff` says so, a child that
// has not ended by itself is continued (SIGCONT, it may be stopped), after
// kTermGrace asked to end (SIGTERM) and after kKillGrace killed (SIGKILL).
inline constexpr int kTermGraceMs = 500;
inline constexpr int kKillGraceMs = 1000;
std::unique_ptr<ProcessLauncher> makeHostLauncher();

}  // namespace kv9::dos
