#pragma once
// The window's end from outside, on X11: another client may destroy the
// window (a window manager's "force close") or kill its connection. Xlib's
// own handlers then print an X error and end the process at once with exit
// code 1, in the middle of whatever the program and its children do. These
// handlers let the host end the run itself instead. On other video drivers
// they do nothing.

#include <SDL.h>

namespace kv9::host {

struct X11WindowLoss {
  // The window was destroyed; errors about it are ignored from then on.
  void (*destroyed)() = nullptr;
  // The display connection is gone. Must not return (Xlib would end the
  // process with exit code 1); the host ends the run and the process.
  void (*connectionLost)() = nullptr;
};

// Installs the handlers for `window` (after SDL's own, which stay in place
// for every other error) and asks SDL for the window's X events.
void watchX11Window(SDL_Window* window, X11WindowLoss loss);

// An SDL_SYSWMEVENT: when it says the window was destroyed, calls `destroyed`.
void noteX11Event(const SDL_SysWMmsg* message);

// Whether the window is gone: SDL must then not touch it again.
bool x11WindowDestroyed();

}  // namespace kv9::host
