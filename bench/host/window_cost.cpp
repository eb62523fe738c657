// The window's cost, case by case: the reader's idle menu (with and without
// music), the intro's mode-13h scenes and the shooter in a real window under
// Xvfb, each also without a mouse driver, and two headless runs. Each case
// runs three times; the table shows the median beside its aim, the window's
// wake-ups a second and what they cost at this machine's price of one (the
// part of the share that is only waking up), and for scene 1 and the shooter
// how the frames reached the window.
//
// usage: kv9_window_cost MAGAZINE_FOLDER [SECONDS [CASE...]]
// With CASEs, only the cases whose label contains one of them run
// (kv9_window_cost build/magazine 10 "menu idle").

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/host/window_process.h"

namespace {

using kv9::bench::cpuSeconds;
using kv9::bench::sleepsSoFar;
using Clock = std::chrono::steady_clock;

struct WindowCase {
  const char* label;
  const char* program;  // in the magazine folder, or the scene probe
  int scene;            // 0: not a scene
  bool music;
  bool mouse;
  double aim;           // % of one core
  bool frames;          // report the frame figures
};

struct Result {
  double share = 0;    // % of one core
  double wakeUps = 0;  // the window process's wake-ups a second, all threads
  std::string frames;  // the host's frame figures
};

void sleepSeconds(double s) { std::this_thread::sleep_for(std::chrono::duration<double>(s)); }

std::string readFramesLine(const std::string& log) {
  std::ifstream in(log);
  std::string line, last;
  while (std::getline(in, line)) {
    if (line.rfind("frames:", 0) == 0) last = line.substr(8);
  }
  return last;
}

Result runWindowCase(const WindowCase& c, const std::string& folder, const std::string& display, int seconds) {
  const std::string program = c.scene > 0 ? std::string(KV9_SCENE_PROBE) : folder + "/" + c.program;
  std::vector<std::string> args;
  if (c.scene > 0) args.push_back(std::to_string(c.scene));
  const std::string log = "/tmp/kv9_window_cost_" + std::to_string(getpid()) + ".log";
  std::map<std::string, std::string> env{{"KV9_FRAME_STATS", "1"}, {"KV9_BENCH_LOG", log}};
  if (!c.mouse) env["KV9_MACHINE"] = "mouse=none";
  // The host's frame figures go to stderr: into the log.
  std::fflush(stdout);
  const pid_t pid = fork();
  if (pid == 0) {
    std::freopen(log.c_str(), "w", stderr);
    std::freopen("/dev/null", "w", stdout);
    const pid_t child = kv9::bench::startInWindow(program, args, folder, display, env);
    int status = 0;
    waitpid(child, &status, 0);
    _exit(0);
  }
  // The window's process is the grandchild; find it through its parent.
  sleepSeconds(2);
  pid_t window = -1;
  {
    const std::string children = "/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/children";
    std::ifstream in(children);
    in >> window;
  }
  Result r;
  if (window <= 0) {
    waitpid(pid, nullptr, 0);
    r.share = -1;
    return r;
  }
  if (c.music) {
    // The menu's "1" button: frame (598, 195) of 640×480 in the 1280×960 window.
    const std::string click = "DISPLAY=" + display +
                              " xdotool search --sync --name 'KORVANTE 9' mousemove --window %1 1196 390 "
                              "mousedown 1 sleep 0.2 mouseup 1 >/dev/null 2>&1";
    if (std::system(click.c_str()) != 0) std::fprintf(stderr, "could not click the music button (xdotool)\n");
    sleepSeconds(2);
  }
  const double before = cpuSeconds(window);
  const long sleepsBefore = sleepsSoFar(window);
  const auto start = Clock::now();
  sleepSeconds(seconds);
  const double used = cpuSeconds(window) - before;
  const long sleeps = sleepsSoFar(window) - sleepsBefore;
  const double wall = std::chrono::duration<double>(Clock::now() - start).count();
  kv9::bench::stop(window);
  waitpid(pid, nullptr, 0);
  r.share = 100.0 * used / wall;
  r.wakeUps = static_cast<double>(sleeps) / wall;
  r.frames = readFramesLine(log);
  std::remove(log.c_str());
  return r;
}

// Wall seconds of a headless run of `program` with `script`.
double runHeadless(const std::string& folder, const std::string& program, const std::string& script) {
  const std::string path = "/tmp/kv9_window_cost_" + std::to_string(getpid()) + ".txt";
  std::ofstream(path) << script;
  const auto start = Clock::now();
  std::fflush(stdout);
  const pid_t pid = fork();
  if (pid == 0) {
    std::freopen("/dev/null", "w", stdout);
    std::freopen("/dev/null", "w", stderr);
    setenv("KV9_HOST", "headless", 1);
    setenv("KV9_SCRIPT", path.c_str(), 1);
    if (chdir(folder.c_str()) != 0) _exit(127);
    execl(program.c_str(), program.c_str(), nullptr);
    _exit(127);
  }
  waitpid(pid, nullptr, 0);
  std::remove(path.c_str());
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// Whether the case `label` was chosen on the command line (all are, when none was named).
bool chosen(const std::string& label, const std::vector<std::string>& names) {
  if (names.empty()) return true;
  return std::any_of(names.begin(), names.end(), [&](const std::string& n) { return label.find(n) != std::string::npos; });
}

template <typename T>
T median(std::array<T, 3> v, auto key) {
  std::sort(v.begin(), v.end(), [&](const T& a, const T& b) { return key(a) < key(b); });
  return v[1];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: kv9_window_cost MAGAZINE_FOLDER [SECONDS [CASE...]]\n");
    return 2;
  }
  const std::string folder = std::filesystem::absolute(argv[1]).string();
  const int seconds = argc > 2 ? std::atoi(argv[2]) : 10;
  const std::vector<std::string> names(argv + std::min(argc, 3), argv + argc);
  kv9::bench::Display display;
  std::string name = std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "";
  if (name.empty()) {
    display = kv9::bench::startXvfb();
    if (display.pid < 0) {
      std::fprintf(stderr, "no display and no Xvfb\n");
      return 1;
    }
    name = display.name;
  }
  const WindowCase cases[] = {
      {"menu idle", "kv9run", 0, false, true, 1.0, false},
      {"menu idle, music", "kv9run", 0, true, true, 1.5, false},
      {"intro scene 1", nullptr, 1, false, true, 4.0, true},
      {"intro scene 3", nullptr, 3, false, true, 4.0, false},
      {"intro scene 4", nullptr, 4, false, true, 4.0, false},
      {"intro shooter", nullptr, 2, false, true, 6.0, true},
      {"menu idle, mouse=none", "kv9run", 0, false, false, 1.0, false},
      {"intro scene 1, mouse=none", nullptr, 1, false, false, 4.0, true},
      {"intro scene 3, mouse=none", nullptr, 3, false, false, 4.0, false},
      {"intro scene 4, mouse=none", nullptr, 4, false, false, 4.0, false},
      {"intro shooter, mouse=none", nullptr, 2, false, false, 6.0, true},
  };
  // Every wake-up costs the same CPU time whatever the program then does:
  // on a virtual machine it can be a large part of a quiet window's share.
  const double wakeUpMicros = kv9::bench::timedWakeUpMicros();
  std::printf("one timed wake-up costs %.0f us of CPU on this machine\n", wakeUpMicros);
  std::printf("%-28s %9s %7s        %10s %7s  (CPU share of one core over %d s, median of 3)\n", "case", "measured",
              "aim", "wake-ups/s", "their %", seconds);
  for (const WindowCase& c : cases) {
    if (!chosen(c.label, names)) continue;
    std::array<Result, 3> runs;
    for (Result& r : runs) r = runWindowCase(c, folder, name, seconds);
    const Result m = median(runs, [](const Result& r) { return r.share; });
    std::printf("%-28s %8.2f%% %6.1f%%  %-4s  %10.0f %6.2f%%\n", c.label, m.share, c.aim, m.share <= c.aim ? "ok" : "OVER",
                m.wakeUps, m.wakeUps * wakeUpMicros / 1e4);
    if (c.frames && !m.frames.empty()) std::printf("%-28s %s\n", "", m.frames.c_str());
    std::fflush(stdout);
  }
  kv9::bench::stop(display.pid);
  struct HeadlessCase {
    const char* label;
    const char* program;
    const char* script;
    double aim;  // wall seconds
  };
  const HeadlessCase headless[] = {
      {"headless: whole intro", "kv9demo", "wait 400\nkey Space\nwait-exit\n", 5},
      {"headless: 2 h menu, music", "kv9run", "mouse 598 195\nclick left\nwait 7200\n", 60},
  };
  for (const HeadlessCase& h : headless) {
    if (!chosen(h.label, names)) continue;
    std::array<double, 3> runs;
    for (double& r : runs) r = runHeadless(folder, folder + "/" + h.program, h.script);
    const double m = median(runs, [](double v) { return v; });
    std::printf("%-28s %7.1f s %5.0f s  %s\n", h.label, m, h.aim, m <= h.aim ? "ok" : "OVER");
  }
  return 0;
}
