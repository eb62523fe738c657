#include "platform/host/sdl/x11_shm_canvas.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <bit>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace kv9::host {

struct X11ShmCanvas::Connection {
  Display* display = nullptr;
  ::Window window = 0;
  GC gc = nullptr;
  Visual* visual = nullptr;
  int depth = 0;
  int redShift = 16, greenShift = 8, blueShift = 0;
  XShmSegmentInfo segment{};
  XImage* image = nullptr;     // null: no segment attached
  unsigned long lastPut = 0;   // request number of the last image put; 0: the server has read them all
};

namespace {

// An X error on the display being set up, caught instead of ending the
// process (the server refuses to attach memory it cannot share, as over a
// network). Errors of other displays go on to the handler installed before.
Display* g_trapped = nullptr;
bool g_refused = false;
XErrorHandler g_outer = nullptr;

int onTrappedError(Display* display, XErrorEvent* error) {
  if (display == g_trapped) {
    g_refused = true;
    return 0;
  }
  return g_outer ? g_outer(display, error) : 0;
}

// Runs `request` and waits for the server's answer; whether both went
// without an error.
template <typename Request>
bool answeredWithoutError(Display* display, Request request) {
  XSync(display, False);
  g_trapped = display;
  g_refused = false;
  g_outer = XSetErrorHandler(onTrappedError);
  const bool sent = request();
  XSync(display, False);
  XSetErrorHandler(g_outer);
  g_trapped = nullptr;
  return sent && !g_refused;
}

// The shift of a channel mask of exactly one whole byte.
bool byteShift(unsigned long mask, int& shift) {
  if (mask == 0) return false;
  const int s = std::countr_zero(mask);
  if (s % 8 != 0 || (mask >> s) != 0xFFu) return false;
  shift = s;
  return true;
}

// Shared memory needs the server on this machine: a display reached through
// a local socket.
bool localDisplay(const char* name) {
  if (!name) return false;
  const std::string_view n(name);
  return n.starts_with(':') || n.starts_with("unix:");
}

}  // namespace

X11ShmCanvas::X11ShmCanvas(std::unique_ptr<Connection> connection) : c_(std::move(connection)) {}

std::unique_ptr<X11ShmCanvas> X11ShmCanvas::open(SDL_Window* window) {
  // KV9_X11_SHM=0: SDL's window surface instead (to compare, or for a server that misbehaves).
  if (const char* setting = std::getenv("KV9_X11_SHM"); setting && std::string_view(setting) == "0") return nullptr;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return nullptr;
  Display* sdlDisplay = info.info.x11.display;
  const char* name = DisplayString(sdlDisplay);
  if (!localDisplay(name)) return nullptr;
  XSync(sdlDisplay, False);  // the window exists on the server before the other connection looks at it
  Display* display = XOpenDisplay(name);
  if (!display) return nullptr;
  auto c = std::make_unique<Connection>();
  c->display = display;
  c->window = info.info.x11.window;
  // From here on the canvas owns the connection and closes it on every way out.
  std::unique_ptr<X11ShmCanvas> canvas(new X11ShmCanvas(std::move(c)));
  Connection& k = *canvas->c_;
  XWindowAttributes attributes{};
  if (!XShmQueryExtension(display) || !XGetWindowAttributes(display, k.window, &attributes) || !attributes.visual ||
      (attributes.visual->c_class != TrueColor && attributes.visual->c_class != DirectColor) ||
      !byteShift(attributes.visual->red_mask, k.redShift) ||
      !byteShift(attributes.visual->green_mask, k.greenShift) || !byteShift(attributes.visual->blue_mask, k.blueShift)) {
    return nullptr;
  }
  // (A DirectColor visual, as SDL may choose, shows the pixels through the
  // window's colour map: the same pixels as SDL's own window surface.)
  k.visual = attributes.visual;
  k.depth = attributes.depth;
  k.gc = XCreateGC(display, k.window, 0, nullptr);
  int w = 0, h = 0;
  SDL_GetWindowSizeInPixels(window, &w, &h);
  if (!k.gc || !canvas->makeImage(w, h)) return nullptr;
  return canvas;
}

X11ShmCanvas::~X11ShmCanvas() {
  freeImage();
  if (c_->gc) XFreeGC(c_->display, c_->gc);
  XCloseDisplay(c_->display);
}

bool X11ShmCanvas::makeImage(int width, int height) {
  Connection& k = *c_;
  if (width <= 0 || height <= 0) return false;
  XImage* image = XShmCreateImage(k.display, k.visual, static_cast<unsigned>(k.depth), ZPixmap, nullptr, &k.segment,
                                  static_cast<unsigned>(width), static_cast<unsigned>(height));
  if (!image) return false;
  const int nativeOrder = std::endian::native == std::endian::little ? LSBFirst : MSBFirst;
  const size_t bytes = static_cast<size_t>(image->bytes_per_line) * static_cast<size_t>(image->height);
  if (image->bits_per_pixel != 32 || image->byte_order != nativeOrder || bytes == 0) {
    XDestroyImage(image);
    return false;
  }
  k.segment.shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
  if (k.segment.shmid < 0) {
    XDestroyImage(image);
    return false;
  }
  void* memory = shmat(k.segment.shmid, nullptr, 0);
  if (memory == reinterpret_cast<void*>(-1)) {
    shmctl(k.segment.shmid, IPC_RMID, nullptr);
    XDestroyImage(image);
    return false;
  }
  k.segment.shmaddr = image->data = static_cast<char*>(memory);
  k.segment.readOnly = False;
  const bool attached = answeredWithoutError(k.display, [&] { return XShmAttach(k.display, &k.segment) != 0; });
  // Marked for removal now: the system frees it once both sides have let go,
  // even when this process ends without tidying up.
  shmctl(k.segment.shmid, IPC_RMID, nullptr);
  if (!attached) {
    shmdt(memory);
    image->data = nullptr;
    XDestroyImage(image);
    return false;
  }
  k.image = image;
  return true;
}

void X11ShmCanvas::freeImage() {
  Connection& k = *c_;
  if (!k.image) return;
  settle();
  XShmDetach(k.display, &k.segment);
  XSync(k.display, False);
  shmdt(k.segment.shmaddr);
  k.image->data = nullptr;  // not Xlib's to free
  XDestroyImage(k.image);
  k.image = nullptr;
}

void X11ShmCanvas::settle() {
  Connection& k = *c_;
  if (k.lastPut == 0) return;
  // The server answers the last put with a completion event (or an error);
  // either tells that it has got that far. Normally it came long ago and is
  // waiting in the socket: read without blocking. Else wait for the server.
  const auto read = [&] { return LastKnownRequestProcessed(k.display) >= k.lastPut; };
  if (!read()) XEventsQueued(k.display, QueuedAfterReading);
  if (!read()) XSync(k.display, False);
  // The completion events say nothing more.
  while (XQLength(k.display) > 0) {
    XEvent e;
    XNextEvent(k.display, &e);
  }
  k.lastPut = 0;
}

PixelTarget X11ShmCanvas::canvas(int width, int height) {
  Connection& k = *c_;
  if (!k.image || k.image->width != width || k.image->height != height) {
    freeImage();
    if (!makeImage(width, height)) return {};
  } else {
    settle();
  }
  return PixelTarget{reinterpret_cast<uint8_t*>(k.image->data), k.image->bytes_per_line, width, height,
                     k.redShift, k.greenShift, k.blueShift};
}

void X11ShmCanvas::put(std::span<const Rect> rects) {
  Connection& k = *c_;
  if (!k.image || rects.empty()) return;
  for (size_t i = 0; i < rects.size(); ++i) {
    const Rect& r = rects[i];
    const bool last = i + 1 == rects.size();
    // The server's completion event of the last rectangle tells that it has read them all.
    if (last) k.lastPut = NextRequest(k.display);
    XShmPutImage(k.display, k.window, k.gc, k.image, r.x, r.y, r.x, r.y, static_cast<unsigned>(r.w),
                 static_cast<unsigned>(r.h), last ? True : False);
  }
  XFlush(k.display);
}

}  // namespace kv9::host
