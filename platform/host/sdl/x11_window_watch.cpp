#include "platform/host/sdl/x11_window_watch.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <unistd.h>

#include <atomic>

namespace kv9::host {
namespace {

// Xlib's handlers are process-wide, so is what they work on.
Window g_window = 0;
X11WindowLoss g_loss;
XErrorHandler g_previous = nullptr;
std::atomic<bool> g_destroyed{false};

void markDestroyed() {
  if (g_destroyed.exchange(true)) return;
  if (g_loss.destroyed) g_loss.destroyed();
}

int onError(Display* display, XErrorEvent* error) {
  // Once the window is gone, SDL's and the GL driver's calls on it fail
  // (BadWindow, BadDrawable, GLX errors): all expected, all ignored.
  if (g_destroyed.load()) return 0;
  if ((error->error_code == BadWindow || error->error_code == BadDrawable) && error->resourceid == g_window) {
    markDestroyed();
    return 0;
  }
  return g_previous ? g_previous(display, error) : 0;
}

int onConnectionLost(Display*) {
  g_destroyed.store(true);
  if (g_loss.connectionLost) g_loss.connectionLost();
  _exit(1);
}

}  // namespace

void watchX11Window(SDL_Window* window, X11WindowLoss loss) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  g_window = info.info.x11.window;
  g_loss = loss;
  g_previous = XSetErrorHandler(onError);
  XSetIOErrorHandler(onConnectionLost);
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

void noteX11Event(const SDL_SysWMmsg* message) {
  if (!message || message->subsystem != SDL_SYSWM_X11) return;
  const XEvent& e = message->msg.x11.event;
  if (e.type == DestroyNotify && e.xdestroywindow.window == g_window) markDestroyed();
}

bool x11WindowDestroyed() { return g_destroyed.load(); }

}  // namespace kv9::host
