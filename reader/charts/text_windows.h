#pragma once
// Framed text windows with a drop shadow that open on top of each other and
// put back what they covered, caption buttons, and a line centred in the
// current window, on the 80×25 colour text screen (B800h).

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/rtl/short_string.h"
#include "reader/charts/heap_ptr.h"

namespace kv9::reader::charts {

inline constexpr uint16_t kTextSegment = 0xB800;
inline constexpr int kScreenColumns = 80;
inline constexpr int kScreenRows = 25;
inline constexpr uint8_t kShadowAttribute = 0x08;

struct SavedWindow {
  std::array<uint8_t, 4000> screen;  // character and attribute of every cell, row by row
  std::array<uint8_t, 4> window;     // the enclosing window: left, top, right, bottom, 0-based
  uint8_t cursorX;
  uint8_t cursorY;
  HeapPtr buttonMark;  // the last button when the window opened, none if there was none
  uint8_t attribute;
  HeapPtr below;
};
static_assert(sizeof(SavedWindow) == 4015);

struct ButtonRecord {
  uint8_t firstColumn;  // relative to the window current when it was added
  uint8_t lastColumn;
  uint8_t row;
  rtl::String caption;
  HeapPtr next;
};
static_assert(sizeof(ButtonRecord) == 263);

// The top of the window stack; the button list.
extern HeapPtr TopWindow;
extern HeapPtr FirstButton;
extern HeapPtr LastButton;

void InitWindows();
// Frame corners relative to the current window; the inside becomes the
// current window.
void OpenWindow(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
void CloseWindow();
void AddButton(uint8_t x, uint8_t y, std::string_view caption);
// A left click (alone) on a button of this caption, the mouse read anew.
bool ButtonClicked(std::string_view caption);
void CenterInWindow(uint8_t row, std::string_view text);
void SwapColours();
// Double-line frame at absolute screen corners; off-screen cells are skipped.
void DrawFrame(int x1, int y1, int x2, int y2, uint8_t attribute);

}  // namespace kv9::reader::charts
