#pragma once
// The menu's mouse layer over the mouse driver (INT 33h). Every operation
// makes its own driver calls; nothing is cached. Coordinates are the
// driver's pixels of the 640×480 screen.

#include <cstdint>

namespace kv9::reader::input {

void GetMousePos(int16_t& x, int16_t& y);
int16_t MouseX();
int16_t MouseY();
uint16_t MouseButtons();  // bit 0 left, bit 1 right
void ShowPointer();
void HidePointer();
// The pointer's range; the corners may come in either order.
void SetMouseWindow(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
// The pointer inside the rectangle, edges included (corners in either order).
bool MouseIn(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
// MouseIn, and the button state equal to `button` at this moment.
bool MouseClickIn(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint16_t button);
// Puts the pointer at (x, y) (driver function 4).
void SetMousePos(int16_t x, int16_t y);

}  // namespace kv9::reader::input
