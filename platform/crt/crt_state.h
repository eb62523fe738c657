#pragma once
// The text-screen library's module state and its screen primitives (inside
// the library only).

#include <cstdint>
#include <optional>
#include <string_view>

namespace kv9::crt::detail {

struct CrtState {
  uint8_t attr = 0x07;
  uint8_t normAttr = 0x07;
  // The window's corners, 0-based screen cells.
  int left = 0, top = 0, right = 79, bottom = 24;
  int screenColumns = 80, screenRows = 25;
  bool directVideo = true;
  bool checkBreak = true;
  bool breakPending = false;  // set by the INT 1Bh hook
  uint8_t startupMode = kCo80;
  uint8_t lastMode = kCo80;
  std::optional<uint8_t> pendingScan;  // second half of an extended key

  static constexpr uint8_t kCo80 = 3;
};

CrtState& state();

// A cell position, 0-based on the screen.
struct Cell {
  int x = 0, y = 0;
};

// The BIOS cursor of the active page, moved into the window.
Cell cursorInWindow();
void setCursor(Cell cell);
// One character with attribute at a cell, direct or through the BIOS.
void putCell(Cell cell, uint8_t ch, uint8_t attribute);
// Clears a rectangle of cells (inclusive) in an attribute.
void clearCells(int left, int top, int right, int bottom, uint8_t attribute);
// Scrolls the window up one row, the new bottom row blank in the attribute.
void scrollWindowUp(uint8_t attribute);
// Writes text to the screen as write() does, without the host echo.
void putText(std::string_view text);
// Reads the screen size and makes the window the whole screen.
void resetWindow();
// A Ctrl+Break that arrived since the last check: ends the program when the
// check is on.
void serviceBreak();

}  // namespace kv9::crt::detail
