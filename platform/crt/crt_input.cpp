// Keys, line input, the Ctrl+Break check and the delay of the text-screen
// library. Keys come from the keyboard BIOS (INT 16h functions 00h and 01h).
#include <span>

#include "platform/crt/crt.h"
#include "platform/crt/crt_state.h"
#include "platform/dos/console_echo.h"
#include "platform/pc.h"
#include "platform/rtl/run_error.h"

namespace kv9::crt {
namespace detail {
namespace {

bool biosKeyWaiting() {
  pc::Registers r;
  r.ax = 0x0100;
  pc::intr(0x16, r);
  return !r.zero();
}

uint16_t biosReadKey() {
  pc::Registers r;
  r.ax = 0x0000;
  pc::intr(0x16, r);
  return r.ax;
}

}  // namespace

void serviceBreak() {
  CrtState& s = state();
  if (!s.breakPending) return;
  s.breakPending = false;
  if (!s.checkBreak) return;
  // The zero key the break left behind goes with it.
  s.pendingScan.reset();
  while (biosKeyWaiting()) biosReadKey();
  putText("^C\r\n");
  dos::echoConsole(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>("^C\n"), 3));
  rtl::halt(255);
}

}  // namespace detail

using detail::state;

uint8_t readKey() {
  detail::serviceBreak();
  detail::CrtState& s = state();
  if (s.pendingScan) {
    const uint8_t scan = *s.pendingScan;
    s.pendingScan.reset();
    return scan;
  }
  const uint16_t word = detail::biosReadKey();
  detail::serviceBreak();  // the wait may have been ended by a Ctrl+Break
  const auto ch = static_cast<uint8_t>(word & 0xFF);
  if (ch == 0) s.pendingScan = static_cast<uint8_t>(word >> 8);
  return ch;
}

bool keyPressed() {
  detail::serviceBreak();
  return state().pendingScan.has_value() || detail::biosKeyWaiting();
}

rtl::String readLn() {
  std::string line;
  for (;;) {
    const uint8_t ch = readKey();
    if (ch == 0x0D) break;
    if (ch == 0) {
      readKey();  // an extended key types nothing
      continue;
    }
    if (ch == 0x08) {
      if (line.empty()) continue;
      line.pop_back();
      const detail::CrtState& s = state();
      detail::Cell c = detail::cursorInWindow();
      // Back over the character, to the end of the row above after a wrap.
      if (c.x > s.left) {
        --c.x;
      } else if (c.y > s.top) {
        c.x = s.right;
        --c.y;
      }
      detail::putCell(c, ' ', s.attr);
      detail::setCursor(c);
      continue;
    }
    if (ch < 0x20 || line.size() >= 255) continue;
    line.push_back(static_cast<char>(ch));
    detail::putText(std::string_view(line).substr(line.size() - 1));
  }
  detail::putText("\r\n");
  line.push_back('\n');
  dos::echoConsole(std::span(reinterpret_cast<const uint8_t*>(line.data()), line.size()));
  line.pop_back();
  return rtl::String(line);
}

void delay(uint32_t ms) {
  pc::Machine& m = pc::Machine::current();
  m.waitUntil(m.now() + static_cast<pc::Nanos>(ms) * pc::kMillisecond);
}

}  // namespace kv9::crt
