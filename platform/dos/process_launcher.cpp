#include "platform/dos/process_launcher.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/machine/device_block.h"

extern char** environ;

namespace kv9::dos {
namespace {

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
    auto pointers = [](std::vector<std::string>& strings) {
      std::vector<char*> out;
      for (std::string& s : strings) out.push_back(s.data());
      out.push_back(nullptr);
      return out;
    };
    std::vector<char*> argvPointers = pointers(argv);
    std::vector<char*> envPointers = pointers(environment);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!request.workingFolder.empty()) posix_spawn_file_actions_addchdir_np(&actions, request.workingFolder.c_str());
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, request.program.c_str(), &actions, nullptr, argvPointers.data(), envPointers.data());
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return LaunchResult{};

    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
      if (errno != EINTR) return LaunchResult{true, 0, true};
    }
    if (WIFEXITED(status)) return LaunchResult{true, WEXITSTATUS(status), false};
    // Killed by a signal: reported as a shell does, 128 + the signal.
    const int signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    return LaunchResult{true, (128 + signal) & 0xFF, true};
  }
};

}  // namespace

std::unique_ptr<ProcessLauncher> makeHostLauncher() { return std::make_unique<HostLauncher>(); }

}  // namespace kv9::dos
