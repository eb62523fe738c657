/*
 * Puts RGB frames into an SDL window by one of two paths, settled in the constructor: a non-null
 * renderer_ means textures, a null one means scaler_ writes the window's pixels itself. present()
 * takes a new frame and redraw() repeats the last one; on the texture path present() also ends in
 * redraw(). The pixel path prefers memory shared with the X server and, once that fails, stays on
 * SDL's window surface. frameW_, frameH_ and the window's current size determine the placement,
 * which drawing and the pointer mappings compute in the same way, so the two agree.
 */
#include "platform/host/sdl/presenter.h"

#include <SDL.h>

#include <algorithm>
#include <vector>
#include <cstring>
#include <string_view>
#include <stdexcept>

namespace kv9::host {
namespace {

// Call it straight after the failing SDL call: the message takes SDL's last error text, which a
// later call may replace.
[[noreturn]] void fail(const std::string& what) { throw std::runtime_error(what + ": " + SDL_GetError()); }

// Whether the renderer draws through OpenGL done on the CPU (Mesa's
// llvmpipe or softpipe: a display without a GPU, such as Xvfb). There SDL's
// own software renderer costs a fraction: no GL threads, no shader emulation.
bool drawsWithSoftwareGl(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name) return false;
  // Comparing six characters also accepts the OpenGL ES renderers, whose names begin the same way.
  if (std::strncmp(info.name, "opengl", 6) != 0) return false;
  using GetString = const unsigned char* (*)(unsigned int);
  const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  if (!getString) return false;
  constexpr unsigned int kGlRenderer = 0x1F01;
  const auto* name = reinterpret_cast<const char*>(getString(kGlRenderer));
  // Without an answer the renderer counts as a real one and is kept.
  if (!name) return false;
  const std::string_view n(name);
  return n.find("llvmpipe") != n.npos || n.find("softpipe") != n.npos || n.find("Software Rasterizer") != n.npos;
}

}  // namespace

Presenter::Presenter(const std::string& title, ScaleMode mode, bool fullscreen) : mode_(mode) {
  const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  SDL_Rect usable{};
  // A failed query leaves 0 × 0, for which initialWindowSize gives 1280 × 960. A usable area of
  // 1366 × 728 gives min(85, 56) = 56 steps, so 896 × 672.
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = SDL_Rect{};
  const WindowSize size = initialWindowSize(usable.w, usable.h);
  window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.w, size.h, flags);
  if (!window_) fail("cannot open the window");
  SDL_SetWindowMinimumSize(window_, 320, 240);
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  // The renderer has to go before the window's surface is used, since SDL does not allow both on
  // one window.
  if (renderer_ && drawsWithSoftwareGl(renderer_)) {
    SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
  }
  if (!renderer_) {
    // No GPU: the frame is enlarged by our own scaler straight into the
    // window's pixels, and only what changed goes to the display. The hint
    // keeps SDL from putting the window surface on OpenGL after all.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    shared_ = X11ShmCanvas::open(window_);
    // The surface is asked for here only to fail at the start; drawing fetches it anew each time,
    // because a resize replaces it.
    if (!shared_ && !SDL_GetWindowSurface(window_)) fail("cannot draw into the window");
    redraw();
    return;
  }
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderPresent(renderer_);
}

// Textures belong to the renderer and the renderer to the window, hence this order. The window
// surface is SDL's own and is not freed here.
Presenter::~Presenter() {
  if (staging_) SDL_FreeSurface(staging_);
  if (sharpTexture_) SDL_DestroyTexture(sharpTexture_);
  if (frameTexture_) SDL_DestroyTexture(frameTexture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
}

uint32_t Presenter::windowId() const { return SDL_GetWindowID(window_); }

bool Presenter::minimised() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED) != 0; }

void Presenter::outputSize(int& w, int& h) const {
  if (renderer_) {
    SDL_GetRendererOutputSize(renderer_, &w, &h);
  } else {
    SDL_GetWindowSizeInPixels(window_, &w, &h);
  }
}

// Before the first frame the frame size is 0 × 0, and placeFrame then returns an empty target.
Placement Presenter::currentPlacement() const {
  int ww = 0, wh = 0;
  outputSize(ww, wh);
  return placeFrame(frameW_, frameH_, ww, wh, mode_);
}

// Remakes a texture only when its size changes. A 320 × 200 frame in a 1280 × 960 window gets
// factors 4 and 5 (4.8 rounded), so the scaling texture is 1280 × 1000 and the last step shrinks
// it to 960 rows. This also stores the frame size, so on the texture path nothing may set frameW_
// and frameH_ earlier, or a new size would go unnoticed.
void Presenter::ensureTextures(int width, int height, const Placement& placement) {
  if (!frameTexture_ || width != frameW_ || height != frameH_) {
    if (frameTexture_) SDL_DestroyTexture(frameTexture_);
    // 32-bit pixels like the scaling texture and the window: SDL's software
    // renderer then scales without converting every pixel on the way.
    frameTexture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, width, height);
    if (!frameTexture_) fail("cannot make the frame texture");
    SDL_SetTextureScaleMode(frameTexture_, SDL_ScaleModeNearest);
    frameW_ = width;
    frameH_ = height;
  }
  const int sw = width * placement.factorX;
  const int sh = height * placement.factorY;
  if (!sharpTexture_ || sw != sharpW_ || sh != sharpH_) {
    if (sharpTexture_) SDL_DestroyTexture(sharpTexture_);
    sharpTexture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET, sw, sh);
    if (!sharpTexture_) fail("cannot make the scaling texture");
    // In whole-pixel mode the texture already has the size of its target, so nearest copies it one
    // to one.
    SDL_SetTextureScaleMode(sharpTexture_, mode_ == ScaleMode::Sharp ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    sharpW_ = sw;
    sharpH_ = sh;
  }
}

bool Presenter::present(int width, int height, std::span<const uint8_t> rgb, const FrameChanges* changes) {
  // Negative sizes become 0 before the cast, which would otherwise turn them into huge counts.
  const size_t bytes = static_cast<size_t>(std::max(0, width)) * static_cast<size_t>(std::max(0, height)) * 3;
  if (width <= 0 || height <= 0 || rgb.size() < bytes) return false;
  if (!renderer_) {
    // The scaler compares with the frame it drew last.
    frameW_ = width;
    // drawIntoWindow takes the frame's size from these members, so they are set before the call.
    frameH_ = height;
    haveFrame_ = true;
    return drawIntoWindow(rgb.first(bytes), changes);
  }
  // This path compares the whole frame itself and does not use `changes`.
  if (haveFrame_ && width == frameW_ && height == frameH_ && std::equal(lastRgb_.begin(), lastRgb_.end(), rgb.begin(), rgb.begin() + static_cast<ptrdiff_t>(bytes))) {
    return false;
  }
  lastRgb_.assign(rgb.begin(), rgb.begin() + static_cast<ptrdiff_t>(bytes));
  int ww = 0, wh = 0;
  SDL_GetRendererOutputSize(renderer_, &ww, &wh);
  // currentPlacement() would not do here: frameW_ and frameH_ hold the previous frame's size until
  // ensureTextures runs.
  const Placement placement = placeFrame(width, height, ww, wh, mode_);
  ensureTextures(width, height, placement);
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(frameTexture_, nullptr, &pixels, &pitch) != 0) fail("cannot fill the frame texture");
  for (int y = 0; y < height; ++y) {
    const uint8_t* from = rgb.data() + static_cast<size_t>(y) * width * 3;
    // Rows are found by the pitch, which may be larger than width × 4.
    auto* to = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(pixels) + static_cast<ptrdiff_t>(y) * pitch);
    // Red goes to bits 16 to 23, green to 8 to 15, blue to the lowest: bytes 12 34 56 (hex) become
    // 0x00123456.
    for (int x = 0; x < width; ++x, from += 3) to[x] = uint32_t{from[0]} << 16 | uint32_t{from[1]} << 8 | from[2];
  }
  SDL_UnlockTexture(frameTexture_);
  // Set before redraw(), which otherwise would only clear the window.
  haveFrame_ = true;
  redraw();
  return true;
}

// No value means there were no pixels to draw into, and the caller changes to the window surface;
// an empty list means the drawing worked but nothing differed.
std::optional<std::vector<Rect>> Presenter::drawIntoSharedPixels(std::span<const uint8_t> rgb,
                                                                  const FrameChanges* changes) {
  int w = 0, h = 0;
  SDL_GetWindowSizeInPixels(window_, &w, &h);
  const PixelTarget target = shared_->canvas(w, h);
  if (!target.pixels) return std::nullopt;
  std::vector<Rect> drawn =
      scaler_.draw(frameW_, frameH_, rgb, placeFrame(frameW_, frameH_, w, h, mode_), target, changes);
  shared_->put(drawn);
  return drawn;
}

bool Presenter::drawIntoWindow(std::span<const uint8_t> rgb, const FrameChanges* changes) {
  if (shared_) {
    if (const auto drawn = drawIntoSharedPixels(rgb, changes)) return !drawn->empty();
    // No shared pixels at this size: SDL's window surface from now on.
    shared_.reset();
    // The surface holds nothing of what was drawn into the shared pixels, so drawing only the
    // differences would leave the rest of the picture missing.
    scaler_.invalidate();
  }
  SDL_Surface* window = SDL_GetWindowSurface(window_);
  if (!window) return false;  // between a resize and its event; the event redraws
  // The scaler writes 32-bit pixels with a byte per channel; a window of
  // any other format gets them through a surface of that kind.
  const SDL_PixelFormat& f = *window->format;
  // A 32-bit format with shifts 16, 8 and 0 passes. A 16-bit 5-6-5 format fails on its two bytes
  // per pixel and goes through staging_.
  const bool direct = f.BytesPerPixel == 4 && f.Rloss == 0 && f.Gloss == 0 && f.Bloss == 0 && f.Rshift % 8 == 0 &&
                      f.Gshift % 8 == 0 && f.Bshift % 8 == 0;
  SDL_Surface* canvas = window;
  if (!direct) {
    if (!staging_ || staging_->w != window->w || staging_->h != window->h) {
      if (staging_) SDL_FreeSurface(staging_);
      staging_ = SDL_CreateRGBSurfaceWithFormat(0, window->w, window->h, 32, SDL_PIXELFORMAT_RGB888);
      if (!staging_) fail("cannot make the window's canvas");
      // A new staging surface is blank, so the next draw has to cover all of it.
      scaler_.invalidate();
    }
    canvas = staging_;
  }
  const Placement placement = placeFrame(frameW_, frameH_, canvas->w, canvas->h, mode_);
  // The pixel pointer of such a surface is valid only while it is locked, so the target is built
  // after this and the unlock follows the drawing.
  if (SDL_MUSTLOCK(canvas)) SDL_LockSurface(canvas);
  const SDL_PixelFormat& cf = *canvas->format;
  const PixelTarget target{static_cast<uint8_t*>(canvas->pixels), canvas->pitch, canvas->w, canvas->h, cf.Rshift,
                           cf.Gshift, cf.Bshift};
  const std::vector<Rect> drawn = scaler_.draw(frameW_, frameH_, rgb, placement, target, changes);
  if (SDL_MUSTLOCK(canvas)) SDL_UnlockSurface(canvas);
  if (drawn.empty()) return false;
  std::vector<SDL_Rect> rects;
  rects.reserve(drawn.size());
  for (const Rect& r : drawn) rects.push_back(SDL_Rect{r.x, r.y, r.w, r.h});
  if (!direct) {
    // Both surfaces have the same size, so one rectangle serves as source and destination. SDL
    // writes the clipped result back into it, and the update below uses that.
    for (SDL_Rect& r : rects) SDL_BlitSurface(staging_, &r, window, &r);
  }
  SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size()));
  return true;
}

void Presenter::redraw() {
  if (!renderer_) {
    // After an expose or a resize the window's pixels can no longer be relied on, so comparing
    // with the last frame must not skip any.
    scaler_.invalidate();
    if (!haveFrame_ || scaler_.lastFrame().empty()) {
      clearWindow();
      return;
    }
    // The scaler's own copy: the last frame that reached the window.
    const std::vector<uint8_t> frame = scaler_.lastFrame();
    // present() stores the size before drawing, so a frame that found no window surface may have
    // left a size that does not fit this copy.
    frameW_ = scaler_.lastWidth();
    frameH_ = scaler_.lastHeight();
    drawIntoWindow(frame, nullptr);
    return;
  }
  if (!haveFrame_) {
    SDL_RenderClear(renderer_);
    SDL_RenderPresent(renderer_);
    return;
  }
  const Placement placement = currentPlacement();
  // The window may have changed size since the last frame; new factors remake the scaling texture,
  // while the frame texture keeps its picture.
  ensureTextures(frameW_, frameH_, placement);
  // Whole-pixel enlargement (nearest), then the small smooth step to the window.
  SDL_SetRenderTarget(renderer_, sharpTexture_);
  SDL_RenderCopy(renderer_, frameTexture_, nullptr, nullptr);
  // Back to the window before clearing, or the clear would wipe the enlarged frame.
  SDL_SetRenderTarget(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  // Blackens the bars beside the picture: in a 1920 × 1080 output the target is 1440 × 1080, with
  // 240 pixels free on each side.
  SDL_RenderClear(renderer_);
  const SDL_Rect dst{placement.target.x, placement.target.y, placement.target.w, placement.target.h};
  SDL_RenderCopy(renderer_, sharpTexture_, nullptr, &dst);
  SDL_RenderPresent(renderer_);
}

void Presenter::clearWindow() {
  if (shared_) {
    int w = 0, h = 0;
    SDL_GetWindowSizeInPixels(window_, &w, &h);
    const PixelTarget target = shared_->canvas(w, h);
    if (target.pixels) {
      for (int y = 0; y < h; ++y) std::memset(target.pixels + static_cast<ptrdiff_t>(y) * target.pitch, 0, static_cast<size_t>(w) * 4);
      const Rect whole{0, 0, w, h};
      shared_->put(std::span(&whole, 1));
      return;
    }
    // No invalidate() is needed here, as redraw(), the only caller, has already done it.
    shared_.reset();
  }
  SDL_Surface* window = SDL_GetWindowSurface(window_);
  if (!window) return;
  SDL_FillRect(window, nullptr, 0);
  SDL_UpdateWindowSurface(window_);
}

// Draws nothing itself: the size change comes back as a window event, on which SdlHost calls
// redraw().
void Presenter::toggleFullscreen() {
  const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

// With 1000 × 800 points on 2000 × 1600 pixels, a 4:3 target is 2000 × 1500 at y = 50. The point
// (500, 400) is pixel (1000, 800), which gives 0.5 and 0.5; y = 10 is pixel 20, above the picture,
// and is clamped to 0.
void Presenter::windowToFrame(int wx, int wy, double& fx, double& fy) const {
  // Window coordinates are in points; the renderer may have more pixels (high DPI).
  int pw = 0, ph = 0, lw = 0, lh = 0;
  outputSize(pw, ph);
  SDL_GetWindowSize(window_, &lw, &lh);
  const double sx = lw > 0 ? static_cast<double>(pw) / lw : 1.0;
  const double sy = lh > 0 ? static_cast<double>(ph) / lh : 1.0;
  const Placement p = currentPlacement();
  fx = p.target.w > 0 ? (wx * sx - p.target.x) / p.target.w : 0.0;
  fy = p.target.h > 0 ? (wy * sy - p.target.y) / p.target.h : 0.0;
  fx = std::clamp(fx, 0.0, 1.0);
  fy = std::clamp(fy, 0.0, 1.0);
}

// The inverse of windowToFrame, from pixels back to points, but without clamping and with
// fractions of a point cut off.
void Presenter::frameToWindow(double fx, double fy, int& wx, int& wy) const {
  int pw = 0, ph = 0, lw = 0, lh = 0;
  outputSize(pw, ph);
  SDL_GetWindowSize(window_, &lw, &lh);
  const Placement p = currentPlacement();
  const double px = p.target.x + fx * p.target.w;
  const double py = p.target.y + fy * p.target.h;
  wx = pw > 0 ? static_cast<int>(px * lw / pw) : 0;
  wy = ph > 0 ? static_cast<int>(py * lh / ph) : 0;
}

// SDL reports the warp as a mouse motion of its own; SdlHost sets ignoreNextMotion after calling
// this, so that it does not reach the machine as input.
void Presenter::warpPointer(double fx, double fy) {
  int wx = 0, wy = 0;
  frameToWindow(fx, fy, wx, wy);
  SDL_WarpMouseInWindow(window_, wx, wy);
}

}  // namespace kv9::host
