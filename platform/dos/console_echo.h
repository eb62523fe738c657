#pragma once
// Console output of the programs also goes to the host's standard output,
// so that a message can be read after the window has closed. DOS and the
// text-screen library both feed their console characters through here.
//
// The text is held back and written when the program ends: only what was
// written since the screen was last cleared (the last 25 lines at most), so
// that a message before an exit reaches the terminal while a full-screen
// article or form drawn and cleared again does not flood it.

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace kv9::dos {

// The UTF-8 text that the host shows for console bytes (code page 437):
// LF ends a line, CR and BEL show nothing, TAB stays a tab, other bytes
// appear as their screen symbols.
std::string consoleEchoText(std::span<const uint8_t> cp437Bytes);

// Echoes console bytes to the host (standard output unless redirected).
void echoConsole(std::span<const uint8_t> cp437Bytes);
void echoConsole(uint8_t byte);

// Where echoed text goes (UTF-8); an empty function restores standard
// output. Tests and hosts that want the text elsewhere set this; a sink gets
// the text at once.
void setConsoleEchoSink(std::function<void(std::string_view utf8)> sink);

// What follows starts a new line (the cursor moved to another row, or a
// message must not run on from the screen's last row).
void endConsoleEchoLine();

// The screen was cleared: what was held back is dropped.
void clearConsoleEcho();
// The program ends: what is held back goes to standard output.
void flushConsoleEcho();

}  // namespace kv9::dos
