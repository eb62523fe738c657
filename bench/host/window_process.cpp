/*
 * Launches programs by fork and exec and reads their cost from Linux's /proc. A caller needs a
 * display name first, from its environment or from the Xvfb started here, then launches the
 * program on it and samples the running process. The CPU and sleep figures are totals since the
 * process began, so a measurement is the difference between two readings.
 */
#include "bench/host/window_process.h"

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/host/realtime/wake.h"

namespace kv9::bench {

Display startXvfb() {
  for (int n = 150; n < 200; ++n) {
    const std::string lock = "/tmp/.X" + std::to_string(n) + "-lock";
    struct stat st {};
    // An X server holds this lock file while it owns display n, so an existing one means the
    // number is taken.
    if (stat(lock.c_str(), &st) == 0) continue;
    const std::string name = ":" + std::to_string(n);
    const pid_t pid = fork();
    if (pid == 0) {
      std::freopen("/dev/null", "w", stdout);
      std::freopen("/dev/null", "w", stderr);
      execlp("Xvfb", "Xvfb", name.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp", nullptr);
      _exit(127);
    }
    // Gives the server time to start listening before a client connects.
    std::this_thread::sleep_for(std::chrono::seconds(1));
    return Display{pid, name};
  }
  return Display{};
}

void stop(pid_t pid) {
  // kill() treats 0 and negative pids as process groups, and -1 as every process it may signal; -1
  // is also the pid of a Display that never started.
  if (pid <= 0) return;
  kill(pid, SIGTERM);
  waitpid(pid, nullptr, 0);
}

pid_t startInWindow(const std::string& program, const std::vector<std::string>& args, const std::string& folder,
                    const std::string& display, const std::map<std::string, std::string>& env) {
  const pid_t pid = fork();
  if (pid != 0) return pid;
  setenv("DISPLAY", display.c_str(), 1);
  // The final 0 keeps a value already in the environment; the loop below overwrites, so `env` wins
  // over both.
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  unsetenv("KV9_HOST");
  for (const auto& [name, value] : env) setenv(name.c_str(), value.c_str(), 1);
  if (chdir(folder.c_str()) != 0) _exit(127);
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  execv(program.c_str(), argv.data());
  _exit(127);
}

double cpuSeconds(pid_t pid) {
  const std::string path = "/proc/" + std::to_string(pid) + "/stat";
  std::FILE* f = std::fopen(path.c_str(), "r");
  if (!f) return 0;
  char buf[1024] = {};
  const size_t n = std::fread(buf, 1, sizeof buf - 1, f);
  std::fclose(f);
  const std::string stat(buf, n);
  // The command name may itself contain spaces or parentheses, so only the last ')' reliably ends
  // it.
  const size_t close = stat.rfind(')');
  if (close == std::string::npos) return 0;
  // Fields after the command: state is field 3; utime and stime are 14 and 15.
  long utime = 0, stime = 0;
  std::sscanf(stat.c_str() + close + 2, "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %ld %ld", &utime, &stime);
  // The fields count clock ticks: 150 ticks at 100 a second are 1.5 s.
  return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

long sleepsSoFar(pid_t pid) {
  long sleeps = 0;
  std::error_code error;
  for (const auto& task : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", error)) {
    std::ifstream in(task.path() / "status");
    std::string line;
    while (std::getline(in, line)) {
      // Matching at the line's start leaves out "nonvoluntary_ctxt_switches:", which counts
      // preemptions.
      if (line.rfind("voluntary_ctxt_switches:", 0) == 0) sleeps += std::atol(line.c_str() + line.find(':') + 1);
    }
  }
  return sleeps;
}

double timedWakeUpMicros(int count) {
  const auto threadCpu = [] {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
  };
  std::atomic<uint32_t> word{0};
  const double before = threadCpu();
  // Nothing changes `word`, so each wait runs to its 5 ms timeout; the thread's CPU clock stands
  // still while it sleeps.
  for (int i = 0; i < count; ++i) host::waitFor(word, 0, 5 * pc::kMillisecond);
  return (threadCpu() - before) / count;
}

}  // namespace kv9::bench
