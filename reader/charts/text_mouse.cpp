#include "reader/charts/text_mouse.h"

#include "platform/crt/crt.h"
#include "platform/pc.h"

namespace kv9::reader::charts {

uint16_t MouseButtons = 0;
int16_t MouseColumn = 0;
int16_t MouseRow = 0;

namespace {

// Whether the last reset found a driver. Without one the mouse reads as
// never moved and never pressed, and the form is left with Esc.
bool DriverPresent = false;

pc::Registers MouseCall(uint16_t function, uint16_t cx = 0, uint16_t dx = 0) {
  pc::Registers r;
  r.ax = function;
  r.cx = cx;
  r.dx = dx;
  if (function == 0 || DriverPresent) pc::intr(0x33, r);
  return r;
}

}  // namespace

void TextMouseReset() { DriverPresent = MouseCall(0).ax == 0xFFFF; }
void TextMouseShow() { MouseCall(1); }
void TextMouseHide() { MouseCall(2); }

void ReadTextMouse() {
  const pc::Registers r = MouseCall(3);
  const crt::WindowRect w = crt::currentWindow();
  MouseButtons = r.bx;
  MouseColumn = static_cast<int16_t>(r.cx / 8 + 1 - (w.left - 1));
  MouseRow = static_cast<int16_t>(r.dx / 8 + 1 - (w.top - 1));
}

void LimitMouseToWindow() {
  const crt::WindowRect w = crt::currentWindow();
  MouseCall(7, static_cast<uint16_t>(8 * (w.left - 1) + 1), static_cast<uint16_t>(8 * (w.right - 1) + 1));
  MouseCall(8, static_cast<uint16_t>(8 * (w.top - 1) + 1), static_cast<uint16_t>(8 * (w.bottom - 1) + 1));
}

void WaitNoMouseButton() {
  do {
    ReadTextMouse();
  } while (MouseButtons != 0);
}

}  // namespace kv9::reader::charts
