/*
 * Each mouse call sets AX in the one kept record and raises INT 33h, so registers left by one call
 * go into the next.
 */
#include "platform/hw/mouse_calls.h"

namespace kv9::hw {

void MouseCalls::call(uint16_t function) {
  regs_.ax = function;
  pc::intr(0x33, regs_);
}

bool MouseCalls::reset() {
  call(0);
  return regs_.ax == 0xFFFF;
}

void MouseCalls::show() { call(1); }
void MouseCalls::hide() { call(2); }

MouseReading MouseCalls::read() {
  regs_.bx = 0;  // no button down unless a driver says so
  call(3);
  return MouseReading{regs_.bx, regs_.cx, regs_.dx};
}

void MouseCalls::setPosition(uint16_t x, uint16_t y) {
  regs_.cx = x;
  regs_.dx = y;
  call(4);
}

void MouseCalls::setRange(uint16_t left, uint16_t top, uint16_t right, uint16_t bottom) {
  // CX and DX carry the minimum and maximum of one axis, so left pairs with right.
  regs_.cx = left;
  regs_.dx = right;
  call(7);
  regs_.cx = top;
  regs_.dx = bottom;
  call(8);
}

}  // namespace kv9::hw
