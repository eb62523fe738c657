#pragma once
// The window a person looks at: one frame at a time, shown at the 4:3 of a
// CRT, sharp (whole-pixel enlargement first, then smooth to the window, or
// whole pixels only), resizable, Alt+Enter for borderless fullscreen.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/host/sdl/scaling.h"
#include "platform/host/sdl/window_scaler.h"
#include "platform/host/sdl/x11_shm_canvas.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace kv9::host {

class Presenter {
 public:
  // `fullscreen`: the window opens borderless fullscreen on its display.
  Presenter(const std::string& title, ScaleMode mode, bool fullscreen = false);
  ~Presenter();
  Presenter(const Presenter&) = delete;
  Presenter& operator=(const Presenter&) = delete;

  // Shows a frame of width × height RGB pixels (rows top first); whether
  // the window changed (not when it is the frame shown last again).
  // `changes`, when given, says which rows may differ from the frame made
  // before it (see WindowScaler::draw).
  bool present(int width, int height, std::span<const uint8_t> rgb, const FrameChanges* changes = nullptr);
  // Shows the last frame again (after a resize or an expose).
  void redraw();
  void toggleFullscreen();
  bool minimised() const;
  // Maps a window position to a fraction (0..1) of the frame, clamped.
  void windowToFrame(int wx, int wy, double& fx, double& fy) const;
  // Maps a fraction of the frame to a window position.
  void frameToWindow(double fx, double fy, int& wx, int& wy) const;
  void warpPointer(double fx, double fy);
  uint32_t windowId() const;

 private:
  void ensureTextures(int width, int height, const Placement& placement);
  Placement currentPlacement() const;
  // The window's size in pixels (more than in points on a high-DPI screen).
  void outputSize(int& w, int& h) const;
  // Without a GPU: the frame through our own scaler into the window's pixels.
  // Whether any pixel changed.
  bool drawIntoWindow(std::span<const uint8_t> rgb, const FrameChanges* changes);
  // The same into the pixels shared with the X server; the rectangles drawn, or none if it could not.
  std::optional<std::vector<Rect>> drawIntoSharedPixels(std::span<const uint8_t> rgb, const FrameChanges* changes);
  // Without a GPU and before any frame: the window black.
  void clearWindow();

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;    // null: drawn by `scaler_` into the window surface
  WindowScaler scaler_;
  std::unique_ptr<X11ShmCanvas> shared_;  // null: SDL's window surface (not on a local X display)
  SDL_Surface* staging_ = nullptr;      // for a window surface of another pixel format
  SDL_Texture* frameTexture_ = nullptr;   // the frame at its own resolution
  SDL_Texture* sharpTexture_ = nullptr;   // enlarged by whole pixels
  ScaleMode mode_;
  std::vector<uint8_t> lastRgb_;          // with a GPU: the frame shown last
  int frameW_ = 0, frameH_ = 0;
  int sharpW_ = 0, sharpH_ = 0;
  bool haveFrame_ = false;
};

}  // namespace kv9::host
