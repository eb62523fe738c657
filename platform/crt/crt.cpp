// Start-up, modes, colours and the window of the text-screen library.
#include "platform/crt/crt.h"

#include "platform/dos/console_echo.h"

#include <algorithm>

#include "platform/crt/crt_state.h"
#include "platform/pc.h"

namespace kv9::crt {
namespace detail {

CrtState& state() {
  static CrtState s;
  return s;
}

void resetWindow() {
  CrtState& s = state();
  pc::Registers r;
  r.ax = 0x0F00;
  pc::intr(0x10, r);
  s.lastMode = r.al() & 0x7F;
  const uint8_t rowsMinusOne = pc::peek(0x0040, 0x0084);
  s.screenColumns = std::clamp<int>(r.ah(), 1, 255);
  // Adapters before the EGA keep no row count: they have 25.
  s.screenRows = rowsMinusOne == 0 ? 25 : std::clamp<int>(rowsMinusOne + 1, 1, 255);
  s.left = 0;
  s.top = 0;
  s.right = s.screenColumns - 1;
  s.bottom = s.screenRows - 1;
}

}  // namespace detail

using detail::state;

void init() {
  detail::CrtState& s = state();
  s = detail::CrtState{};
  detail::resetWindow();
  s.startupMode = s.lastMode;
  pc::Registers r;
  // The attribute under the cursor is the screen's normal one.
  r.ax = 0x0800;
  r.setBh(pc::peek(0x0040, 0x0062));
  pc::intr(0x10, r);
  s.normAttr = s.attr = r.ah() != 0 ? r.ah() : 0x07;
  // Ctrl+Break only leaves a note here; key and output calls act on it.
  pc::Machine& m = pc::Machine::current();
  m.setVector(0x1B, m.addHandler([] { state().breakPending = true; }));
}

void textMode(uint8_t mode) {
  dos::clearConsoleEcho();  // a new screen: earlier text is no message any more
  pc::Registers r;
  r.ax = mode & 0x7F;
  pc::intr(0x10, r);
  detail::CrtState& s = state();
  detail::resetWindow();  // a mode the adapter lacks leaves the one it had
  s.attr = s.normAttr;
}

uint8_t lastMode() { return state().lastMode; }
uint8_t startupMode() { return state().startupMode; }

uint8_t textAttr() { return state().attr; }
void setTextAttr(uint8_t attribute) { state().attr = attribute; }

void textColor(uint8_t colour) {
  uint8_t& a = state().attr;
  a = static_cast<uint8_t>((a & 0x70) | (colour & 0x8F));
}

void textBackground(uint8_t colour) {
  uint8_t& a = state().attr;
  a = static_cast<uint8_t>((a & 0x8F) | ((colour & 0x07) << 4));
}

void setBorderColor(uint8_t colour) {
  pc::Registers r;
  r.ax = 0x1001;
  r.setBh(colour);
  pc::intr(0x10, r);
}

WindowRect currentWindow() {
  const detail::CrtState& s = state();
  return {s.left + 1, s.top + 1, s.right + 1, s.bottom + 1};
}

void window(int left, int top, int right, int bottom) {
  detail::CrtState& s = state();
  if (left < 1 || top < 1 || left > right || top > bottom || right > s.screenColumns || bottom > s.screenRows)
    return;
  s.left = left - 1;
  s.top = top - 1;
  s.right = right - 1;
  s.bottom = bottom - 1;
  detail::setCursor({s.left, s.top});
}

void setDirectVideo(bool on) { state().directVideo = on; }
bool directVideo() { return state().directVideo; }
void setCheckBreak(bool on) { state().checkBreak = on; }
bool checkBreak() { return state().checkBreak; }

}  // namespace kv9::crt
