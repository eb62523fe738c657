#pragma once
// The mouse in text cells, relative to the text window that is current when
// it is read (INT 33h; in text mode the driver counts in 8×8 cells).

#include <cstdint>

namespace kv9::reader::charts {

// The last reading: bit 0 left, bit 1 right, bit 2 middle; column and row
// 1-based in the current window.
extern uint16_t MouseButtons;
extern int16_t MouseColumn;
extern int16_t MouseRow;

void TextMouseReset();
void TextMouseShow();
void TextMouseHide();
void ReadTextMouse();
// The pointer's range becomes the current window.
void LimitMouseToWindow();
// Reads until no button is held.
void WaitNoMouseButton();

}  // namespace kv9::reader::charts
