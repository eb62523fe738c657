#pragma once
// The text-screen library: text mode and colours, a window of the screen
// with the cursor relative to it, clearing, writing with wrapping and
// scrolling, key reading, a millisecond delay and line input.
//
// Screen positions are 1-based; a window is given by its screen corners and
// cursor positions are relative to its top-left corner. Strings are code
// page 437 bytes. Output goes to the current machine (pc::Machine::current()): into
// text video memory while direct video is on, through the video BIOS
// (INT 10h) once it is switched off, so that text then also shows on a
// graphics screen. Every piece of text written is echoed to the host.

#include <cstdint>
#include <string_view>

#include "platform/rtl/short_string.h"

namespace kv9::crt {

// The 16 colours of the text palette, and the blink bit of an attribute.
inline constexpr uint8_t kBlack = 0, kBlue = 1, kGreen = 2, kCyan = 3, kRed = 4, kMagenta = 5, kBrown = 6,
                         kLightGray = 7, kDarkGray = 8, kLightBlue = 9, kLightGreen = 10, kLightCyan = 11,
                         kLightRed = 12, kLightMagenta = 13, kYellow = 14, kWhite = 15, kBlink = 0x80;

// Text modes.
inline constexpr uint8_t kBw40 = 0, kCo40 = 1, kBw80 = 2, kCo80 = 3, kMono = 7;

// The module's start-up: takes the current mode and screen size, the
// attribute under the cursor as the normal attribute, the whole screen as
// the window, direct video and the Ctrl+Break check on, and hooks INT 1Bh
// to notice Ctrl+Break.
void init();

// --- modes ------------------------------------------------------------------
// Sets a text mode through the BIOS; the window becomes the whole screen and
// the attribute the normal one.
void textMode(uint8_t mode);
// The mode the last textMode left the screen in, or the one found at start-up.
uint8_t lastMode();
// The mode the screen was in when the module started.
uint8_t startupMode();

// --- colours ----------------------------------------------------------------
uint8_t textAttr();
void setTextAttr(uint8_t attribute);
// Foreground 0-15 (plus kBlink); keeps the background.
void textColor(uint8_t colour);
// Background 0-7; keeps the foreground and the blink bit.
void textBackground(uint8_t colour);
// The colour of the screen's border (overscan).
void setBorderColor(uint8_t colour);

// --- window and cursor --------------------------------------------------------
struct WindowRect {
  int left = 1, top = 1, right = 80, bottom = 25;  // screen corners, 1-based
  friend bool operator==(const WindowRect&, const WindowRect&) = default;
};
WindowRect currentWindow();
// Makes the rectangle the window and puts the cursor at its top left.
// Nothing changes when the corners are not ordered or not on the screen.
void window(int left, int top, int right, int bottom);

// Moves the cursor to (x, y) of the window; nothing happens outside it.
void gotoXY(int x, int y);
int whereX();
int whereY();

// --- output -------------------------------------------------------------------
// Clears the window in the current attribute; the cursor goes to (1, 1).
void clrScr();
// Clears from the cursor to the window's right edge; the cursor stays.
void clrEol();
// Writes at the cursor: CR goes to the window's left edge, LF one row down,
// BS one column left, BEL sounds nothing; text wraps at the right edge and
// the window scrolls up at its bottom.
void write(std::string_view text);
void write(char c);
void writeLn(std::string_view text = {});
// Text read from a file that is meant to be shown, not obeyed: the controls
// write would act on (BEL, BS, LF) become spaces, so a line stays one row
// in place and a page does not beep while it is drawn.
void blankControlCharacters(rtl::String& text);

// Direct video on: characters go straight into the text video memory.
// Off: through INT 10h.
void setDirectVideo(bool on);
bool directVideo();

// --- input --------------------------------------------------------------------
// A key from the keyboard BIOS, waiting for one. An extended key gives 0 and
// leaves its scan code for the next call.
uint8_t readKey();
// True when a key (or the scan code of an extended one) is waiting.
bool keyPressed();
// A line typed at the cursor, echoed in the current attribute, Backspace
// taking back the last character; Enter ends it and moves to the next row.
rtl::String readLn();

// With the check on, a Ctrl+Break noticed at the next key or output call
// writes "^C" and ends the program (exit code 255); with it off the break
// only leaves its zero key in the buffer.
void setCheckBreak(bool on);
bool checkBreak();

// --- time ---------------------------------------------------------------------
// Busy-waits `ms` milliseconds of machine time.
void delay(uint32_t ms);

}  // namespace kv9::crt
