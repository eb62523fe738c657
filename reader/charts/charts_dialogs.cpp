#include "reader/charts/charts_dialogs.h"

#include <algorithm>
#include <string>

#include "platform/crt/crt.h"
#include "platform/hw/scan_codes.h"
#include "reader/charts/text_mouse.h"
#include "reader/charts/text_windows.h"

namespace kv9::reader::charts {
namespace {

constexpr uint8_t kFieldAttribute = 0x07;
constexpr uint8_t kBackspace = 0x08;

// Typed at the cursor, echoed in the current attribute, up to `limit`
// characters (code page 437); none for Esc.
std::optional<rtl::String> ReadTypedLine(size_t limit) {
  rtl::String line;
  for (;;) {
    const uint8_t key = crt::readKey();
    if (key == 0) {
      crt::readKey();  // an extended key types nothing
    } else if (key == hw::kEnterKey) {
      return line;
    } else if (key == hw::kEscKey) {
      return std::nullopt;
    } else if (key == kBackspace) {
      if (line.empty()) continue;
      line.setLength(line.length() - 1);
      crt::write("\b \b");
    } else if (key >= 0x20 && line.length() < limit) {
      line += static_cast<char>(key);
      crt::write(static_cast<char>(key));
    }
  }
}

}  // namespace

std::optional<rtl::String> InputDialog(std::string_view prompt) {
  // A window wide enough for the prompt, at least 40 columns.
  const int w = std::max(static_cast<int>(prompt.size()), 40);
  OpenWindow(5, 12, static_cast<int16_t>(w + 5), 17);
  // The prompt, centred.
  CenterInWindow(1, prompt);
  crt::writeLn();
  crt::writeLn();
  // The field, in grey on black.
  crt::write("  ");
  crt::setTextAttr(kFieldAttribute);
  crt::write(std::string(static_cast<size_t>(w - 6), ' '));
  crt::write("\r");
  crt::gotoXY(3, crt::whereY());
  // No longer than the field.
  const std::optional<rtl::String> line = ReadTypedLine(static_cast<size_t>(w - 6));
  // The window closed; the typed line, or none when the input was left.
  CloseWindow();
  return line;
}

void MessageDialog(std::string_view title, std::string_view line2, std::string_view line3) {
  const int w = std::max({static_cast<int>(title.size()), static_cast<int>(line2.size()),
                          static_cast<int>(line3.size()), 38}) + 2;
  OpenWindow(5, 12, static_cast<int16_t>(w + 5), 18);
  CenterInWindow(1, title);
  CenterInWindow(2, line2);
  CenterInWindow(3, line3);
  AddButton(static_cast<uint8_t>((w - 4) / 2), 5, "OK");
  for (;;) {
    if (ButtonClicked("OK")) break;
    if (crt::keyPressed()) {
      const uint8_t key = crt::readKey();
      if (key == 0) crt::readKey();
      if (key == hw::kEnterKey || key == hw::kEscKey) break;
    }
  }
  CloseWindow();
}

bool EscapePressed() {
  // Not while a button is held: the key test would let the machine wait
  // past the release, and the click would be lost to the reads after it.
  if (MouseButtons != 0) return false;
  while (crt::keyPressed()) {
    const uint8_t key = crt::readKey();
    if (key == 0) {
      crt::readKey();
    } else if (key == hw::kEscKey) {
      return true;
    }
  }
  return false;
}

}  // namespace kv9::reader::charts
