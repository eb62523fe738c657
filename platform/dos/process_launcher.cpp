#include "platform/dos/process_launcher.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <optional>
#include <thread>

#include "platform/machine/device_block.h"

extern char** environ;

namespace kv9::dos {
namespace {

// How often the wait looks at the power switch.
constexpr auto kWaitStep = std::chrono::milliseconds(10);

std::vector<char*> pointersTo(std::vector<std::string>& strings) {
  std::vector<char*> out;
  for (std::string& s : strings) out.push_back(s.data());
  out.push_back(nullptr);
  return out;
}

// The child's side between fork and exec: only system calls. A child whose
// parent thread has already gone when the death signal is set up ends at
// once; if exec fails, its errno goes back through `report`.
[[noreturn]] void becomeProgram(pid_t parent, int report, const char* program, const char* folder, char** argv,
                                char** envp) {
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (getppid() != parent) _exit(127);
  int err = 0;
  if (*folder && chdir(folder) != 0) {
    err = errno;
  } else {
    execve(program, argv, envp);
    err = errno;
  }
  [[maybe_unused]] const ssize_t written = write(report, &err, sizeof err);
  _exit(127);
}

// The child's end as a shell reports it: its exit code, or 128 + the signal.
LaunchResult resultOf(int status) {
  if (WIFEXITED(status)) return LaunchResult{true, WEXITSTATUS(status), false};
  const int signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  return LaunchResult{true, (128 + signal) & 0xFF, true};
}

// Waits for the child; once the machine is switched off, ends it for certain.
LaunchResult waitForEnd(pid_t pid, const std::function<bool()>& switchedOff) {
  using Clock = std::chrono::steady_clock;
  std::optional<Clock::time_point> offAt;
  bool termSent = false;
  for (;;) {
    int status = 0;
    const pid_t r = waitpid(pid, &status, WNOHANG);
    if (r == pid) return resultOf(status);
    if (r < 0 && errno != EINTR) return LaunchResult{true, 0, true};
    if (!offAt && switchedOff && switchedOff()) offAt = Clock::now();
    if (offAt) {
      kill(pid, SIGCONT);  // a stopped child could not see the switch
      const auto since = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - *offAt).count();
      if (since >= kKillGraceMs) {
        kill(pid, SIGKILL);
      } else if (since >= kTermGraceMs && !termSent) {
        kill(pid, SIGTERM);
        termSent = true;
      }
    }
    std::this_thread::sleep_for(kWaitStep);
  }
}

class HostLauncher final : public ProcessLauncher {
 public:
  LaunchResult run(const LaunchRequest& request) override {
    const std::string deviceVariable = std::string(pc::SharedDevices::kEnvironmentName) + "=";
    std::vector<std::string> environment;
    for (char** e = environ; e && *e; ++e) {
      if (std::strncmp(*e, deviceVariable.c_str(), deviceVariable.size()) != 0) environment.emplace_back(*e);
    }
    if (request.deviceFd >= 0) environment.push_back(deviceVariable + std::to_string(request.deviceFd));

    std::vector<std::string> argv{request.program};
    argv.insert(argv.end(), request.arguments.begin(), request.arguments.end());
    std::vector<char*> argvPointers = pointersTo(argv);
    std::vector<char*> envPointers = pointersTo(environment);

    // Exec failures come back through a pipe that a successful exec closes.
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) return LaunchResult{};
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid == 0) {
      close(report[0]);
      becomeProgram(parent, report[1], request.program.c_str(), request.workingFolder.c_str(), argvPointers.data(),
                    envPointers.data());
    }
    close(report[1]);
    if (pid < 0) {
      close(report[0]);
      return LaunchResult{};
    }
    int err = 0;
    ssize_t got = 0;
    do {
      got = read(report[0], &err, sizeof err);
    } while (got < 0 && errno == EINTR);
    close(report[0]);
    if (got > 0) {
      waitpid(pid, nullptr, 0);
      return LaunchResult{};
    }
    return waitForEnd(pid, request.switchedOff);
  }
};

}  // namespace

std::unique_ptr<ProcessLauncher> makeHostLauncher() { return std::make_unique<HostLauncher>(); }

}  // namespace kv9::dos
