// The mouse layer: one register record for all its driver calls.
//
// The menu neither resets nor tests the driver. Without one, INT 33h hands
// the registers back as they went in: position reads then give what the
// record last held (after Enter, the entry that Enter put the pointer on)
// and the button state is preset to "none", so the menu runs on the keys.

#include "reader/shell/mouse.h"

#include <utility>

#include "platform/hw/mouse_calls.h"

namespace kv9::reader::input {
namespace {

hw::MouseCalls Mouse;

void OrderCorners(int16_t& x1, int16_t& y1, int16_t& x2, int16_t& y2) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
}

}  // namespace

void GetMousePos(int16_t& x, int16_t& y) {
  const hw::MouseReading m = Mouse.read();
  x = static_cast<int16_t>(m.x);
  y = static_cast<int16_t>(m.y);
}

int16_t MouseX() { return static_cast<int16_t>(Mouse.read().x); }
int16_t MouseY() { return static_cast<int16_t>(Mouse.read().y); }
uint16_t MouseButtons() { return Mouse.read().buttons; }

void ShowPointer() { Mouse.show(); }
void HidePointer() { Mouse.hide(); }

void SetMouseWindow(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  OrderCorners(x1, y1, x2, y2);
  Mouse.setRange(static_cast<uint16_t>(x1), static_cast<uint16_t>(y1), static_cast<uint16_t>(x2),
                 static_cast<uint16_t>(y2));
}

bool MouseIn(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  OrderCorners(x1, y1, x2, y2);
  int16_t x = 0, y = 0;
  GetMousePos(x, y);
  return x1 <= x && x <= x2 && y1 <= y && y <= y2;
}

bool MouseClickIn(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint16_t button) {
  return MouseIn(x1, y1, x2, y2) && MouseButtons() == button;
}

void SetMousePos(int16_t x, int16_t y) { Mouse.setPosition(static_cast<uint16_t>(x), static_cast<uint16_t>(y)); }

}  // namespace kv9::reader::input
