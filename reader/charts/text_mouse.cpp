#include "reader/charts/text_mouse.h"

#include "platform/crt/crt.h"
#include "platform/hw/mouse_calls.h"

namespace kv9::reader::charts {

uint16_t MouseButtons = 0;
int16_t MouseColumn = 0;
int16_t MouseRow = 0;

namespace {

// Whether the last reset found a driver. Without one the mouse reads as
// never moved and never pressed, and the form is left with Esc.
bool DriverPresent = false;
hw::MouseCalls Mouse;

}  // namespace

void TextMouseReset() { DriverPresent = Mouse.reset(); }

void TextMouseShow() {
  if (DriverPresent) Mouse.show();
}

void TextMouseHide() {
  if (DriverPresent) Mouse.hide();
}

void ReadTextMouse() {
  const hw::MouseReading m = DriverPresent ? Mouse.read() : hw::MouseReading{};
  const crt::WindowRect w = crt::currentWindow();
  MouseButtons = m.buttons;
  MouseColumn = static_cast<int16_t>(m.x / 8 + 1 - (w.left - 1));
  MouseRow = static_cast<int16_t>(m.y / 8 + 1 - (w.top - 1));
}

void LimitMouseToWindow() {
  if (!DriverPresent) return;
  const crt::WindowRect w = crt::currentWindow();
  Mouse.setRange(static_cast<uint16_t>(8 * (w.left - 1) + 1), static_cast<uint16_t>(8 * (w.top - 1) + 1),
                 static_cast<uint16_t>(8 * (w.right - 1) + 1), static_cast<uint16_t>(8 * (w.bottom - 1) + 1));
}

void WaitNoMouseButton() {
  do {
    ReadTextMouse();
  } while (MouseButtons != 0);
}

}  // namespace kv9::reader::charts
