#include "platform/dos/console_echo.h"

#include <cstdio>

#include "platform/cp437/cp437.h"

namespace kv9::dos {
namespace {

std::function<void(std::string_view)>& sink() {
  static std::function<void(std::string_view)> s;
  return s;
}

}  // namespace

std::string consoleEchoText(std::span<const uint8_t> cp437Bytes) {
  std::string out;
  for (uint8_t b : cp437Bytes) {
    switch (b) {
      case '\n': out += '\n'; break;
      case '\t': out += '\t'; break;
      case '\r':
      case 7:
        break;
      default: cp437::appendUtf8(out, cp437::toUnicode(b));
    }
  }
  return out;
}

void echoConsole(std::span<const uint8_t> cp437Bytes) {
  const std::string text = consoleEchoText(cp437Bytes);
  if (text.empty()) return;
  if (sink()) {
    sink()(text);
    return;
  }
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fflush(stdout);
}

void echoConsole(uint8_t byte) { echoConsole(std::span<const uint8_t>(&byte, 1)); }

void setConsoleEchoSink(std::function<void(std::string_view)> s) { sink() = std::move(s); }

}  // namespace kv9::dos
