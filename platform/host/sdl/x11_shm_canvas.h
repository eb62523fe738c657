#pragma once
// The window's pixels in memory shared with a local X server (MIT-SHM),
// drawn into by the scaler and sent as rectangles without a round trip: the
// server copies them when it comes to the request, and its completion event
// is read, without waiting, before the pixels are written again. SDL's own
// window surface does the same but waits for the server after every update.
//
// Its own connection to the display: the completion events queue up there
// until they are looked at, instead of waking the window's event loop.

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <span>

#include "platform/host/sdl/scaling.h"
#include "platform/host/sdl/window_scaler.h"

namespace kv9::host {

class X11ShmCanvas {
 public:
  // Null unless `window` is on a local X display with MIT-SHM and a visual
  // of 32-bit pixels with a byte per channel, and the server could attach a
  // first segment.
  static std::unique_ptr<X11ShmCanvas> open(SDL_Window* window);
  ~X11ShmCanvas();
  X11ShmCanvas(const X11ShmCanvas&) = delete;
  X11ShmCanvas& operator=(const X11ShmCanvas&) = delete;

  // The pixels to draw into, width × height (made anew when the size
  // changed; their contents are then undefined), once the server has read
  // what was put last. Empty (pixels null) when no segment could be made:
  // the caller then draws some other way.
  PixelTarget canvas(int width, int height);
  // Sends these rectangles of the canvas to the window.
  void put(std::span<const Rect> rects);

  struct Connection;  // the display, the window and the image's shape

 private:
  explicit X11ShmCanvas(std::unique_ptr<Connection> connection);
  // Waits until the server has read the last image put.
  void settle();
  bool makeImage(int width, int height);
  void freeImage();

  std::unique_ptr<Connection> c_;
};

}  // namespace kv9::host
