#include "platform/host/sdl/scaling.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace kv9::host {

ScaleMode scaleModeFromSetting(const char* setting) {
  return setting && std::string_view(setting) == "integer" ? ScaleMode::IntegerOnly : ScaleMode::Sharp;
}

Placement placeFrame(int frameW, int frameH, int windowW, int windowH, ScaleMode mode) {
  Placement p;
  if (frameW <= 0 || frameH <= 0 || windowW <= 0 || windowH <= 0) return p;
  // How much taller than wide each frame pixel is on a 4:3 screen.
  const double pixelAspect = (static_cast<double>(frameW) / frameH) / (4.0 / 3.0);

  if (mode == ScaleMode::IntegerOnly) {
    int kx = 1;
    for (int k = 1;; ++k) {
      const int ky = std::max(1, static_cast<int>(std::lround(k * pixelAspect)));
      if (frameW * k > windowW || frameH * ky > windowH) break;
      kx = k;
    }
    p.factorX = kx;
    p.factorY = std::max(1, static_cast<int>(std::lround(kx * pixelAspect)));
    const int w = frameW * p.factorX;
    const int h = frameH * p.factorY;
    p.target = Rect{(windowW - w) / 2, (windowH - h) / 2, w, h};
    return p;
  }

  // The largest 4:3 rectangle in the window, centred.
  int w = windowW;
  int h = static_cast<int>(std::lround(windowW * 3.0 / 4.0));
  if (h > windowH) {
    h = windowH;
    w = static_cast<int>(std::lround(windowH * 4.0 / 3.0));
  }
  p.target = Rect{(windowW - w) / 2, (windowH - h) / 2, w, h};
  // Whole-pixel factors nearest to the final size; the smooth step then only
  // has to bridge a small remainder.
  p.factorX = std::max(1, static_cast<int>(std::lround(static_cast<double>(w) / frameW)));
  p.factorY = std::max(1, static_cast<int>(std::lround(static_cast<double>(h) / frameH)));
  return p;
}

WindowSize initialWindowSize(int usableW, int usableH) {
  constexpr WindowSize kPreferred{1280, 960};
  constexpr WindowSize kSmallest{320, 240};
  if (usableW <= 0 || usableH <= 0) return kPreferred;
  // Room for the window manager's title bar, which the usable area still
  // includes; side frames are thin enough to ignore.
  constexpr int kTitleBar = 48;
  const int steps = std::min(usableW / 16, (usableH - kTitleBar) / 12);
  const int w = std::clamp(steps * 16, kSmallest.w, kPreferred.w);
  return WindowSize{w, w * 3 / 4};
}

}  // namespace kv9::host
