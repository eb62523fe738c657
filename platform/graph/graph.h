#pragma once
// The 16-colour graphics library with its built-in EGA/VGA driver: start-up
// and shut-down with error codes and their texts, drawing colour, fill
// styles and user patterns, filled bars, lines in copy or exclusive-or
// mode, pixels, text in an 8×8 bitmap font, and active and visible pages.
//
// It draws into the VGA memory of the current machine (pc::Machine::current()) the
// way a driver does, through the sequencer and graphics controller, and
// leaves those registers as a program expects them after every call: map
// mask 0Fh, write mode 0, no set/reset, function copy, bit mask FFh.
//
// Coordinates are pixels from the top left; drawing is clipped to the
// screen. Coordinates are 16-bit in the programs that use the library;
// values beyond -32768 … 32767 are clamped into that range first.

#include <array>
#include <cstdint>
#include <string_view>

namespace kv9::graph {

// Drivers, and the modes of the built-in one.
inline constexpr int kDetect = 0, kEga = 3, kHercMono = 7, kVga = 9;
inline constexpr int kEgaLo = 0, kEgaHi = 1;               // 640×200, 640×350
inline constexpr int kVgaLo = 0, kVgaMed = 1, kVgaHi = 2;  // 640×200, 640×350, 640×480

// Error codes (graphResult).
inline constexpr int kOk = 0, kNoInitGraph = -1, kNotDetected = -2, kFileNotFound = -3, kInvalidDriver = -4,
                     kNoLoadMem = -5, kNoScanMem = -6, kNoFloodMem = -7, kFontNotFound = -8, kNoFontMem = -9,
                     kInvalidMode = -10, kError = -11, kIoError = -12, kInvalidFont = -13, kInvalidFontNum = -14;

// --- start-up and shut-down ----------------------------------------------------
// Makes the built-in EGA/VGA driver available without a driver file; returns
// its driver number.
int registerBuiltinDriver();
// Starts graphics: the driver detects its adapter and sets the mode.
// kDetect picks the best driver and mode and writes them back. A driver that
// is not registered is looked for as a file on `path`, which this library
// never finds.
void initGraph(int& driver, int& mode, std::string_view path);
// The error code of the last operation that failed, reset to kOk by reading.
int graphResult();
// The message for an error code.
std::string_view graphErrorText(int code);
// Back to the text mode the screen was in when graphics started.
void closeGraph();
int getMaxX();
int getMaxY();

// --- colours ---------------------------------------------------------------------
// The drawing colour, 0-15 (higher values are taken modulo 16).
void setColor(int colour);
int getColor();
int getMaxColor();
// The background colour is 0.
int getBkColor();

// --- fills -----------------------------------------------------------------------
inline constexpr int kEmptyFill = 0, kSolidFill = 1, kLineFill = 2, kLtSlashFill = 3, kSlashFill = 4,
                     kBkSlashFill = 5, kLtBkSlashFill = 6, kHatchFill = 7, kXHatchFill = 8, kInterleaveFill = 9,
                     kWideDotFill = 10, kCloseDotFill = 11, kUserFill = 12;

// Eight rows, bit 7 the leftmost pixel: set bits take the fill colour, clear
// bits the background colour. Patterns are tiled on screen coordinates.
using FillPattern = std::array<uint8_t, 8>;

struct FillSettings {
  int pattern = kSolidFill;
  int colour = 15;
};

// One of the standard patterns (kUserFill: the last user pattern).
void setFillStyle(int pattern, int colour);
void setFillPattern(const FillPattern& pattern, int colour);
FillSettings getFillSettings();
FillPattern getFillPattern();

// Fills the rectangle, edges included, with the fill pattern.
void bar(int x1, int y1, int x2, int y2);

// --- lines and pixels --------------------------------------------------------------
inline constexpr int kCopyPut = 0, kXorPut = 1;
void setWriteMode(int mode);
// A line in the drawing colour, end points included, in the write mode.
void line(int x1, int y1, int x2, int y2);
void putPixel(int x, int y, int colour);
int getPixel(int x, int y);

// --- text ------------------------------------------------------------------------
inline constexpr int kDefaultFont = 0;
inline constexpr int kHorizDir = 0, kVertDir = 1;

struct TextSettings {
  int font = kDefaultFont;
  int direction = kHorizDir;
  int size = 1;
};

// Size 1 draws 8×8 pixels per character, size n 8n×8n (1-10). Only the
// bitmap font is built in; other fonts are reported as missing files.
void setTextStyle(int font, int direction, int size);
TextSettings getTextSettings();
// Draws code page 437 text in the drawing colour with its top-left corner at
// (x, y); only the glyphs' set pixels are drawn. Vertical text reads upwards
// within the same kind of box, its first character at the bottom.
void outTextXY(int x, int y, std::string_view text);
int textWidth(std::string_view text);
int textHeight(std::string_view text);

// --- pages -----------------------------------------------------------------------
// Page n starts n screens into the 64 KiB of each plane, wrapping there; in
// the 640×480 mode only page 0 is a page of its own (38 400 bytes each).
void setActivePage(int page);
void setVisualPage(int page);
int getActivePage();
int getVisualPage();

}  // namespace kv9::graph
