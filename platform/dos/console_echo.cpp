#include "platform/dos/console_echo.h"

#include <cstdio>

#include "platform/cp437/cp437.h"

namespace kv9::dos {
namespace {

std::function<void(std::string_view)>& sink() {
  static std::function<void(std::string_view)> s;
  return s;
}

constexpr size_t kHeldLines = 25;
constexpr int kScreenColumns = 80;

// The column the next echoed character lands in, as on the screen.
int& echoColumn() {
  static int column = 0;
  return column;
}

std::string& held() {
  static std::string text;
  return text;
}

// Keeps the last kHeldLines lines of the held text.
void trimHeld() {
  std::string& text = held();
  size_t lines = 0;
  for (size_t i = text.size(); i > 0; --i) {
    if (text[i - 1] == '\n' && ++lines > kHeldLines) {
      text.erase(0, i);
      return;
    }
  }
}

}  // namespace

namespace {

// Appends the host text of one console byte.
void appendEchoText(std::string& out, uint8_t b) {
  switch (b) {
    case '\n': out += '\n'; break;
    case '\t': out += '\t'; break;
    case '\r':
    case 7:
      break;
    default: cp437::appendUtf8(out, cp437::toUnicode(b));
  }
}

}  // namespace

std::string consoleEchoText(std::span<const uint8_t> cp437Bytes) {
  std::string out;
  for (uint8_t b : cp437Bytes) appendEchoText(out, b);
  return out;
}

void echoConsole(std::span<const uint8_t> cp437Bytes) {
  // Kept between calls: programs echo a few characters at a time, and a
  // host allocation for each cost more than the text.
  static std::string text;
  text.clear();
  // A screen row holds 80 characters; text that runs on wraps to the next
  // row on the screen, so it does on the terminal too.
  for (uint8_t b : cp437Bytes) {
    if (b == '\n') {
      echoColumn() = 0;
    } else if (b != '\r' && b != 7) {
      if (echoColumn() == kScreenColumns) {
        text += '\n';
        echoColumn() = 0;
      }
      ++echoColumn();
    }
    appendEchoText(text, b);
  }
  if (text.empty()) return;
  if (sink()) {
    sink()(text);
    return;
  }
  held() += text;
  trimHeld();
}

void endConsoleEchoLine() {
  if (echoColumn() == 0) return;
  echoConsole('\n');
}

void echoConsole(uint8_t byte) { echoConsole(std::span<const uint8_t>(&byte, 1)); }

void setConsoleEchoSink(std::function<void(std::string_view)> s) { sink() = std::move(s); }

}  // namespace kv9::dos

namespace kv9::dos {

void clearConsoleEcho() {
  held().clear();
  echoColumn() = 0;
}

void flushConsoleEcho() {
  std::string& text = held();
  if (text.empty()) return;
  if (text.back() != '\n') text += '\n';
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fflush(stdout);
  text.clear();
}

}  // namespace kv9::dos
