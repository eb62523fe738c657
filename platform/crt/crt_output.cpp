// Cursor positions, clearing and writing of the text-screen library.
#include <span>

#include "platform/crt/crt.h"
#include "platform/crt/crt_state.h"
#include "platform/dos/console_echo.h"

namespace kv9::crt {
namespace detail {

// The cursor is read once, tracked in c and set once at the end. Only the row can leave the
// window, and by one at most per character, so a single scroll brings it back.
void putText(std::string_view text) {
  const CrtState& s = state();
  Cell c = cursorInWindow();
  for (const char byte : text) {
    const auto ch = static_cast<uint8_t>(byte);
    switch (ch) {
      case 0x07: break;  // the bell: nothing to show
      case 0x08:
        if (c.x > s.left) --c.x;
        break;
      case 0x0A: ++c.y; break;
      case 0x0D: c.x = s.left; break;
      default:
        putCell(c, ch, s.attr);
        // The wrap comes at once, not before the next character: filling the bottom right cell
        // already scrolls the window.
        if (++c.x > s.right) {
          c.x = s.left;
          ++c.y;
        }
        break;
    }
    if (c.y > s.bottom) {
      scrollWindowUp(s.attr);
      c.y = s.bottom;
    }
  }
  // Needed on both paths: direct writes do not move the BIOS cursor, and BIOS writes leave it on
  // the last character instead of after it.
  setCursor(c);
}

}  // namespace detail

using detail::state;

void gotoXY(int x, int y) {
  const detail::CrtState& s = state();
  // A position outside the window leaves cursor and echo untouched.
  if (x < 1 || y < 1 || x > s.right - s.left + 1 || y > s.bottom - s.top + 1) return;
  // Text written on another row is another line for the terminal too.
  if (s.top + y - 1 != detail::cursorInWindow().y) dos::endConsoleEchoLine();
  detail::setCursor({s.left + x - 1, s.top + y - 1});
}

// With left at 10, BIOS column 12 is 12 - 10 + 1 = 3.
int whereX() { return detail::cursorInWindow().x - state().left + 1; }
int whereY() { return detail::cursorInWindow().y - state().top + 1; }

void clrScr() {
  dos::clearConsoleEcho();  // what was on the screen is no message any more
  const detail::CrtState& s = state();
  detail::clearCells(s.left, s.top, s.right, s.bottom, s.attr);
  detail::setCursor({s.left, s.top});
}

void clrEol() {
  const detail::CrtState& s = state();
  const detail::Cell c = detail::cursorInWindow();
  detail::clearCells(c.x, c.y, s.right, c.y, s.attr);
  detail::setCursor(c);
}

void write(std::string_view text) {
  detail::serviceBreak();
  detail::putText(text);
  dos::echoConsole(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

void write(char c) { write(std::string_view(&c, 1)); }

void blankControlCharacters(rtl::String& text) {
  for (size_t i = 1; i <= text.length(); ++i) {
    const uint8_t c = text.at(i);
    // 0x0D is let through, so a carriage return still moves the cursor when the text is written.
    if (c == 0x07 || c == 0x08 || c == 0x0A) text.set(i, ' ');
  }
}

void writeLn(std::string_view text) {
  write(text);
  write("\r\n");
}

}  // namespace kv9::crt
