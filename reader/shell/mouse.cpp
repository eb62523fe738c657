// The mouse layer: one register record for all its driver calls.
//
// The menu neither resets nor tests the driver. Without one, INT 33h hands
// the registers back as they went in: position reads then give what the
// record last held (after Enter, the entry that Enter put the pointer on)
// and the button state is preset to "none", so the menu runs on the keys.

#include "reader/shell/mouse.h"

#include <utility>

#include "platform/pc.h"

namespace kv9::reader::input {
namespace {

pc::Registers MouseRegs;

void MouseCall(uint16_t function) {
  MouseRegs.ax = function;
  pc::intr(0x33, MouseRegs);
}

// Function 3: position in CX, DX and buttons in BX.
void ReadMouseState() {
  MouseRegs.bx = 0;  // no button down unless a driver says so
  MouseCall(3);
}

void OrderCorners(int16_t& x1, int16_t& y1, int16_t& x2, int16_t& y2) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
}

}  // namespace

void GetMousePos(int16_t& x, int16_t& y) {
  ReadMouseState();
  x = static_cast<int16_t>(MouseRegs.cx);
  y = static_cast<int16_t>(MouseRegs.dx);
}

int16_t MouseX() {
  ReadMouseState();
  return static_cast<int16_t>(MouseRegs.cx);
}

int16_t MouseY() {
  ReadMouseState();
  return static_cast<int16_t>(MouseRegs.dx);
}

uint16_t MouseButtons() {
  ReadMouseState();
  return MouseRegs.bx;
}

void ShowPointer() { MouseCall(1); }
void HidePointer() { MouseCall(2); }

void SetMouseWindow(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  OrderCorners(x1, y1, x2, y2);
  MouseRegs.cx = static_cast<uint16_t>(x1);
  MouseRegs.dx = static_cast<uint16_t>(x2);
  MouseCall(7);
  MouseRegs.cx = static_cast<uint16_t>(y1);
  MouseRegs.dx = static_cast<uint16_t>(y2);
  MouseCall(8);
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

void SetMousePos(int16_t x, int16_t y) {
  MouseRegs.cx = static_cast<uint16_t>(x);
  MouseRegs.dx = static_cast<uint16_t>(y);
  MouseCall(4);
}

}  // namespace kv9::reader::input
