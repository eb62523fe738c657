#pragma once
// Where a frame goes in the window: every mode is shown at the 4:3 of a CRT,
// first enlarged by whole pixels (nearest) so that it stays sharp, then
// smoothly to its place; or by whole pixels only.

namespace kv9::host {

enum class ScaleMode { Sharp, IntegerOnly };

// The mode the KV9_SCALE setting asks for: "integer" is IntegerOnly;
// anything else, or no setting (null), is Sharp.
ScaleMode scaleModeFromSetting(const char* setting);

struct Rect {
  int x = 0, y = 0, w = 0, h = 0;
  friend bool operator==(const Rect&, const Rect&) = default;
};

struct Placement {
  int factorX = 1;  // whole-pixel enlargement before the smooth step
  int factorY = 1;
  Rect target;      // where the enlarged frame is drawn in the window
};

// A frame of frameW × frameH pixels shown at a 4:3 display in a window of
// windowW × windowH.
Placement placeFrame(int frameW, int frameH, int windowW, int windowH, ScaleMode mode);

struct WindowSize {
  int w = 0, h = 0;
  friend bool operator==(const WindowSize&, const WindowSize&) = default;
};

// The window's size at its start on a desktop whose usable area (without
// panels) is usableW × usableH: 1280 × 960 (a 640 × 480 screen doubled)
// where it fits with its title bar, else the largest 4:3 size in
// steps of 16 × 12 that does, never below 320 × 240. An unknown area (0)
// gives 1280 × 960.
WindowSize initialWindowSize(int usableW, int usableH);

}  // namespace kv9::host
