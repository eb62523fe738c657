#pragma once
// The pressed and raised look of the button bar's buttons, which belong to
// the background picture: the bevel is redrawn from the colours found on
// the screen. Always called as a pair with the same frame rectangle.

#include <cstdint>

namespace kv9::reader::menu {

// Leaves the pointer hidden.
void PressButton(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
// Shows the pointer again.
void ReleaseButton(int16_t x1, int16_t y1, int16_t x2, int16_t y2);

}  // namespace kv9::reader::menu
