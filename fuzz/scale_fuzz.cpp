// The window's scaling on any KV9_SCALE setting and any frame and window
// size: the input up to its first NUL byte is the setting (as the
// environment gives it), the 8 bytes after it are frame width and height
// and window width and height (16-bit, little-endian). Only "integer"
// chooses whole pixels; the factors are at least 1; a sharp frame, and a
// whole-pixel frame that fits at all, lie inside the window.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/host/sdl/scaling.h"

namespace {

int Word(const uint8_t* p) { return p[0] | (p[1] << 8); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kv9::host;
  const auto* end = static_cast<const uint8_t*>(std::memchr(data, 0, size));
  if (!end || static_cast<size_t>(data + size - end) < 9) return -1;
  const std::string setting(reinterpret_cast<const char*>(data), static_cast<size_t>(end - data));
  const ScaleMode mode = scaleModeFromSetting(setting.c_str());
  if ((mode == ScaleMode::IntegerOnly) != (setting == "integer")) std::abort();

  const int frameW = Word(end + 1), frameH = Word(end + 3), windowW = Word(end + 5), windowH = Word(end + 7);
  const Placement p = placeFrame(frameW, frameH, windowW, windowH, mode);
  if (p.factorX < 1 || p.factorY < 1) std::abort();
  if (frameW == 0 || frameH == 0 || windowW == 0 || windowH == 0) return 0;
  const Rect& t = p.target;
  const bool fits = mode == ScaleMode::Sharp || (t.w <= windowW && t.h <= windowH);
  if (fits && (t.x < 0 || t.y < 0 || t.x + t.w > windowW || t.y + t.h > windowH)) std::abort();
  if (mode == ScaleMode::IntegerOnly && (t.w != frameW * p.factorX || t.h != frameH * p.factorY)) std::abort();
  return 0;
}
