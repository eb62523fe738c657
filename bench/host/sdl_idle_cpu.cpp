// The CPU share of the real-time (SDL) host while a program sits in a
// keyboard-polling loop: starts the idle probe in a real window (under
// Xvfb when no display is set), lets it idle for 10 s, and reads the
// process's CPU time. Aim: below 2 % of one core.
//
// usage: kv9_sdl_idle_cpu [PROBE] [SECONDS]
//        kv9_sdl_idle_cpu --music MAGAZINE_FOLDER [SECONDS]
//        kv9_sdl_idle_cpu --intro MAGAZINE_FOLDER [SECONDS]
//
// With --music it runs the reader from the magazine folder instead, clicks its
// "1" button (xdotool) so that the first module plays, and measures the idle
// menu with music. Aim there: below 3 %.
//
// With --intro it runs the intro from the magazine folder, skips scene 1 with
// a key (xdotool) and measures scene 2, the credits shooter, which draws a
// whole page per frame at 70 frames a second (it lasts about 10 s; the
// default measures 6 s of it).

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "bench/host/window_process.h"

using kv9::bench::cpuSeconds;


int main(int argc, char** argv) {
  const bool music = argc > 2 && std::string(argv[1]) == "--music";
  const bool intro = argc > 2 && std::string(argv[1]) == "--intro";
  const bool magazine = music || intro;
  // The program runs in the folder, so its path must not depend on where we were.
  const std::string folder = std::filesystem::absolute(magazine ? argv[2] : ".").string();
  const std::string program = intro ? "/kv9demo" : "/kv9run";
  const std::string probe =
      std::filesystem::absolute(magazine ? folder + program : argc > 1 ? argv[1] : KV9_IDLE_PROBE).string();
  const int fallback = intro ? 6 : 10;
  const int seconds = magazine ? (argc > 3 ? std::atoi(argv[3]) : fallback) : argc > 2 ? std::atoi(argv[2]) : 10;
  pid_t xvfb = -1;
  std::string display = std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "";
  if (display.empty()) {
    const kv9::bench::Display started = kv9::bench::startXvfb();
    xvfb = started.pid;
    display = started.name;
    if (xvfb < 0) {
      std::fprintf(stderr, "no display and no Xvfb\n");
      return 1;
    }
  }
  const pid_t pid = kv9::bench::startInWindow(probe, {}, folder, display);
  std::this_thread::sleep_for(std::chrono::seconds(2));  // window open, program idle
  int status = 0;
  if (waitpid(pid, &status, WNOHANG) == pid) {
    std::fprintf(stderr, "%s ended before it could be measured (exit %d)\n", probe.c_str(),
                 WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    kv9::bench::stop(xvfb);
    return 1;
  }
  if (music) {
    // The menu's "1" button: frame (598, 195) of 640×480 in the 1280×960 window.
    const std::string click = "DISPLAY=" + display +
                              " xdotool search --sync --name 'KORVANTE 9' mousemove --window %1 1196 390 "
                              "mousedown 1 sleep 0.2 mouseup 1 >/dev/null 2>&1";
    if (std::system(click.c_str()) != 0) std::fprintf(stderr, "could not click the music button (xdotool)\n");
    std::this_thread::sleep_for(std::chrono::seconds(2));
  }
  if (intro) {
    // Any key ends scene 1; scene 2 has its sprites and samples loaded a
    // moment later.
    const std::string key = "DISPLAY=" + display +
                            " xdotool search --sync --name 'KORVANTE 9' windowfocus --sync %1 key space >/dev/null 2>&1";
    if (std::system(key.c_str()) != 0) std::fprintf(stderr, "could not press the key (xdotool)\n");
    std::this_thread::sleep_for(std::chrono::seconds(1));
  }
  const double before = cpuSeconds(pid);
  const auto start = std::chrono::steady_clock::now();
  std::this_thread::sleep_for(std::chrono::seconds(seconds));
  const double used = cpuSeconds(pid) - before;
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  kill(pid, SIGTERM);
  waitpid(pid, nullptr, 0);
  if (xvfb > 0) {
    kill(xvfb, SIGTERM);
    waitpid(xvfb, nullptr, 0);
  }
  if (intro) {
    std::printf("SDL host, intro scene 2 (the shooter): %.2f %% of one core over %.1f s\n", 100.0 * used / wall, wall);
  } else if (music) {
    std::printf("SDL host, menu idle with music playing: %.2f %% of one core over %.1f s (aim: below 3 %%)\n",
                100.0 * used / wall, wall);
  } else {
    std::printf("SDL host, program polling the keyboard: %.2f %% of one core over %.1f s (aim: below 2 %%)\n",
                100.0 * used / wall, wall);
  }
  return 0;
}
