#include "platform/host/sdl/sdl_host.h"

#include <SDL.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "platform/host/audio/sdl_audio_output.h"
#include "platform/host/frame_renderer.h"
#include "platform/host/pointer_overlay.h"
#include "platform/host/realtime/frame_handoff.h"
#include "platform/host/realtime/wake.h"
#include "platform/host/sdl/frame_stats.h"
#include "platform/host/sdl/presenter.h"
#include "platform/host/sdl/sdl_keys.h"
#include "platform/host/sdl/x11_window_watch.h"
#include "platform/image/png.h"
#include "platform/machine/keyboard.h"
#include "platform/machine/vga_timing.h"

namespace kv9::host {
namespace {

// How often the window looks for a new frame: at the display's refresh, and
// while the screen has stood still for a while only every 100 ms, or 50 ms
// while something on it blinks (input, which could change it, wakes the
// window at once). Each look wakes the program too.
constexpr auto kDefaultRefresh = std::chrono::microseconds(16'667);
constexpr auto kStillInterval = std::chrono::milliseconds(100);
constexpr auto kBlinkingStillInterval = std::chrono::milliseconds(50);
constexpr int kStillTicks = 30;  // unchanged looks before the window slows down

std::chrono::nanoseconds displayRefresh() {
  SDL_DisplayMode mode{};
  if (SDL_GetCurrentDisplayMode(0, &mode) != 0 || mode.refresh_rate <= 0) return kDefaultRefresh;
  return std::chrono::nanoseconds(1'000'000'000 / mode.refresh_rate);
}

ScaleMode scaleModeFromEnvironment() { return scaleModeFromSetting(std::getenv("KV9_SCALE")); }

// KV9_FULLSCREEN=1: the window starts fullscreen (Alt+Enter still switches).
bool fullscreenFromEnvironment() {
  const char* s = std::getenv("KV9_FULLSCREEN");
  return s && std::string(s) == "1";
}

// The window's host is one per process: signal and X11 handlers reach it here.
std::atomic<pc::DeviceBlock*> g_devices{nullptr};
std::atomic<bool> g_programDone{false};
std::atomic<int> g_endingSignal{0};  // SIGINT or SIGTERM that ended the run, 0 for none
std::thread* g_programThread = nullptr;  // the program's thread while the window runs (window thread only)
constexpr auto kProgramEndWait = std::chrono::seconds(3);  // longer than the launcher's kill grace

void switchOff(pc::DeviceBlock& devices) {
  devices.poweredOff.store(1);
  wakeAll(devices.wake);
}

// SIGINT and SIGTERM switch the machine off; the run then ends with
// 128 + the signal, as a shell reports it. (Only an atomic store and a
// futex wake: both safe in a signal handler.)
void onEndingSignal(int signal) {
  g_endingSignal.store(signal);
  if (pc::DeviceBlock* devices = g_devices.load()) switchOff(*devices);
}

void onWindowDestroyed() {
  if (pc::DeviceBlock* devices = g_devices.load()) switchOff(*devices);
}

// The display connection is gone: nothing can be shown any more. The
// program (and through the launcher its children) ends, then the process.
void onConnectionLost() {
  if (pc::DeviceBlock* devices = g_devices.load()) switchOff(*devices);
  const auto until = std::chrono::steady_clock::now() + kProgramEndWait;
  while (!g_programDone.load() && std::chrono::steady_clock::now() < until) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // The process ends here, with or without the program's thread: it is let go.
  if (g_programThread && g_programThread->joinable()) g_programThread->detach();
  std::fflush(nullptr);
  const int signal = g_endingSignal.load();
  _exit(signal != 0 ? 128 + signal : 0);
}

}  // namespace

struct SdlHost::Impl {
  pc::DeviceBlock& devices;
  pc::HostInput input;
  std::unique_ptr<Presenter> presenter;
  std::unique_ptr<SdlAudioOutput> audio;
  TypedKeys keys{input};
  uint32_t frameSequence = 0;
  uint32_t pointerSerial = 0;
  bool ignoreNextMotion = false;
  pc::MouseState mouse;      // the driver's pointer of the frame the window shows
  int64_t renderedPhase = 0;
  FrameRenderer renderer;    // draws again only what changed
  Frame withPointer;         // the renderer's frame with the pointer drawn over it
  bool haveFrame = false;
  int shotNumber = 0;
  std::optional<FrameStats> stats;  // with KV9_FRAME_STATS

  explicit Impl(pc::DeviceBlock& d) : devices(d), input(d.input) {}

  void saveScreenshot() {
    if (!haveFrame) return;
    // The next free name in the current folder.
    std::string name;
    for (;;) {
      char buf[32];
      std::snprintf(buf, sizeof buf, "kv9-shot-%03d.png", ++shotNumber);
      name = buf;
      std::FILE* existing = std::fopen(name.c_str(), "rb");
      if (!existing) break;
      std::fclose(existing);
    }
    try {
      const Frame& screen = renderer.last();
      image::writePng(name, screen.width, screen.height, screen.rgb);
      std::fprintf(stderr, "screenshot saved as %s\n", name.c_str());
    } catch (const std::exception& e) {
      std::fprintf(stderr, "screenshot: %s\n", e.what());
    }
  }

  void handle(const SDL_Event& e) {
    switch (e.type) {
      case SDL_QUIT:
        switchOff(devices);
        break;
      case SDL_SYSWMEVENT:
        noteX11Event(e.syswm.msg);
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) switchOff(devices);
        if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
          presenter->redraw();
        }
        break;
      case SDL_KEYDOWN: {
        const SDL_Scancode scancode = e.key.keysym.scancode;
        const Uint16 mods = e.key.keysym.mod;
        if ((scancode == SDL_SCANCODE_RETURN || scancode == SDL_SCANCODE_KP_ENTER) && (mods & KMOD_ALT)) {
          if (!e.key.repeat) presenter->toggleFullscreen();
          keys.keepFromPc(scancode);
          break;
        }
        if (scancode == SDL_SCANCODE_F12) {
          if (!e.key.repeat) saveScreenshot();
          keys.keepFromPc(scancode);
          break;
        }
        if (keys.keyDown(scancode, mods, e.key.repeat != 0)) wakeAll(devices.wake);
        break;
      }
      case SDL_TEXTINPUT:
        if (keys.text(e.text.text)) wakeAll(devices.wake);
        break;
      case SDL_KEYUP:
        if (keys.keyUp(e.key.keysym.scancode)) wakeAll(devices.wake);
        break;
      case SDL_MOUSEMOTION: {
        if (ignoreNextMotion) {
          ignoreNextMotion = false;
          break;
        }
        double fx = 0, fy = 0;
        presenter->windowToFrame(e.motion.x, e.motion.y, fx, fy);
        input.moveMouseOnScreen(static_cast<int32_t>(fx * pc::kScreenFractionOne),
                                static_cast<int32_t>(fy * pc::kScreenFractionOne));
        wakeAll(devices.wake);
        break;
      }
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        const int button = e.button.button == SDL_BUTTON_LEFT    ? 0
                           : e.button.button == SDL_BUTTON_RIGHT ? 1
                           : e.button.button == SDL_BUTTON_MIDDLE ? 2
                                                                  : -1;
        if (button < 0) break;
        input.mouseButton(button, e.type == SDL_MOUSEBUTTONDOWN);
        wakeAll(devices.wake);
        break;
      }
      default:
        break;
    }
  }

  // Shows the newest frame the program handed out; whether there was one.
  bool presentNewFrame() {
    const bool newer = devices.frame.sequence.load(std::memory_order_relaxed) != frameSequence;
    if (!newer && !haveFrame) return false;
    // An idle screen costs nothing: it is drawn again only when it changed
    // or when something on it blinks (a screen that did not change and had
    // nothing blinking still has nothing blinking).
    if (!newer && renderedPhase == 0) {
      if (stats) stats->unchanged();
      return false;
    }
    bool fresh = false;
    std::optional<int64_t> machineFrame;  // the display frame of the machine shown, for the statistics
    int64_t epoch = 0;
    const Frame* drawn = nullptr;
    {
      // Rendered where the frame lies, the program kept from writing it meanwhile.
      HeldFrame held(devices);
      if (!held) return false;  // being written this moment: the next look takes it
      const pc::FrameState& f = held.frame();
      fresh = held.sequence() != frameSequence;
      frameSequence = held.sequence();
      if (fresh) {
        mouse = f.mouse;
        // The host pointer follows where the program put the driver's pointer.
        if (mouse.positionSerial != pointerSerial) {
          pointerSerial = mouse.positionSerial;
          double fx = 0, fy = 0;
          pointerFraction(mouse, fx, fy);
          presenter->warpPointer(fx, fy);
          ignoreNextMotion = true;
        }
      }
      const pc::Nanos now = std::max(devices.frame.answeredAt.load(std::memory_order_acquire), f.time);
      const int64_t phase = blinkPhase(f.vga, devices.profile.video, now);
      if (!fresh && phase == renderedPhase) {
        if (stats) stats->unchanged();
        return false;
      }
      renderedPhase = phase;
      const pc::VgaBlocks written = held.takeVgaWritten();
      drawn = &renderer.render(f.vga, f.hercules, devices.profile.video, now, &written);
      if (stats && fresh && devices.profile.video != pc::VideoAdapter::Hercules) {
        machineFrame = pc::rasterPosition(pc::vgaTiming(f.vga), f.vga.timingAnchor, f.time).frame;
        epoch = f.vga.timingAnchor;
      }
    }
    // The pointer over a copy: the renderer keeps its frame for the next one.
    // Its changes then say nothing about the pointer's pixels.
    const FrameChanges* changes = &renderer.changes();
    if (mouse.visible()) {
      changes = nullptr;
      withPointer = *drawn;
      drawPointer(withPointer, mouse);
      drawn = &withPointer;
    }
    haveFrame = true;
    if (!presenter->present(drawn->width, drawn->height, drawn->rgb, changes)) {
      if (stats) stats->unchanged();
      return fresh;
    }
    if (machineFrame) stats->presented(*machineFrame, monotonicNanos(), epoch);
    return fresh;
  }
};

SdlHost::SdlHost(pc::DeviceBlock& devices) : impl_(std::make_unique<Impl>(devices)) {
  g_devices.store(&devices);
  g_programDone.store(false);
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  struct sigaction ending {};
  ending.sa_handler = onEndingSignal;
  sigemptyset(&ending.sa_mask);
  sigaction(SIGINT, &ending, nullptr);
  sigaction(SIGTERM, &ending, nullptr);
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
  }
  try {
    impl_->presenter = std::make_unique<Presenter>("KORVANTE 9", scaleModeFromEnvironment(), fullscreenFromEnvironment());
  } catch (...) {
    SDL_Quit();
    throw;
  }
  watchX11Window(SDL_GetWindowFromID(impl_->presenter->windowId()), X11WindowLoss{onWindowDestroyed, onConnectionLost});
  if (std::getenv("KV9_FRAME_STATS")) impl_->stats.emplace();
  SDL_ShowCursor(SDL_DISABLE);  // the presenter draws the driver's pointer itself
  SDL_StartTextInput();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
    try {
      impl_->audio = std::make_unique<SdlAudioOutput>(devices, SdlAudioOutput::Options{});
    } catch (const std::exception& e) {
      std::fprintf(stderr, "no sound: %s\n", e.what());
    }
  } else {
    std::fprintf(stderr, "no sound: %s\n", SDL_GetError());
  }
}

SdlHost::~SdlHost() {
  if (impl_->stats) impl_->stats->print();
  if (impl_->audio && impl_->audio->underruns() > 0) {
    std::fprintf(stderr, "sound: %llu underruns (the program fell behind the sound output)\n",
                 static_cast<unsigned long long>(impl_->audio->underruns()));
  }
  impl_->audio.reset();
  g_devices.store(nullptr);
  // A window destroyed from outside cannot be taken down again: SDL would
  // wait for its unmapping for ever. The process ends without it.
  if (x11WindowDestroyed()) {
    [[maybe_unused]] Presenter* abandoned = impl_->presenter.release();
    return;
  }
  impl_->presenter.reset();
  SDL_Quit();
}

int SdlHost::run(const std::function<int()>& program) {
  std::atomic<bool> done{false};
  int exitCode = 0;
  const Uint32 doneEvent = SDL_RegisterEvents(1);
  std::thread programThread([&] {
    exitCode = program();
    done.store(true);
    g_programDone.store(true);
    SDL_Event e{};
    e.type = doneEvent;
    SDL_PushEvent(&e);
  });
  g_programThread = &programThread;
  const auto refresh = displayRefresh();
  auto nextFrame = std::chrono::steady_clock::now();
  int stillTicks = 0;
  while (!done.load()) {
    const auto now = std::chrono::steady_clock::now();
    // Rounded up, so that the wait does not end a little before the frame is due.
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(nextFrame - now).count();
    SDL_Event e;
    if (SDL_WaitEventTimeout(&e, impl_->presenter->minimised() ? 100 : static_cast<int>(std::max<int64_t>(1, wait)))) {
      impl_->handle(e);
      while (SDL_PollEvent(&e)) impl_->handle(e);
      // Input may change the screen: look at every refresh again.
      if (stillTicks >= kStillTicks) nextFrame = std::min(nextFrame, std::chrono::steady_clock::now() + refresh);
      stillTicks = 0;
    }
    impl_->keys.endOfEvents();
    const auto after = std::chrono::steady_clock::now();
    if (after >= nextFrame) {
      const auto still = impl_->renderedPhase != 0 ? kBlinkingStillInterval : kStillInterval;
      const auto interval = stillTicks >= kStillTicks ? std::chrono::nanoseconds(still) : refresh;
      nextFrame += interval;
      if (nextFrame < after) nextFrame = after + interval;
      if (!impl_->presenter->minimised() && !x11WindowDestroyed()) {
        stillTicks = impl_->presentNewFrame() ? 0 : stillTicks + 1;
        requestFrame(impl_->devices);
      }
    }
  }
  programThread.join();
  g_programThread = nullptr;
  const int signal = g_endingSignal.load();
  return signal != 0 ? 128 + signal : exitCode;
}

}  // namespace kv9::host
