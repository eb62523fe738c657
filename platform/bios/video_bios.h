#pragma once
// The video BIOS (INT 10h) of the VGA, EGA and Hercules machines: mode sets
// with the BIOS data area fields, cursor, display pages, scrolling, character
// and pixel output in text and graphics modes, teletype, the palette and DAC
// functions, text fonts and the adapter queries.

#include <array>
#include <cstdint>
#include <span>

#include "platform/bios/bios_data.h"
#include "platform/machine/hercules.h"
#include "platform/machine/machine.h"
#include "platform/machine/vga.h"

namespace kv9::pc {

// The character sets of the BIOS ROM: code page 437, 256 glyphs each, one
// byte per row (bit 7 leftmost), top row first.
struct BiosFonts {
  std::span<const uint8_t> font8x16;  // 4096 bytes
  std::span<const uint8_t> font8x14;  // 3584 bytes
  std::span<const uint8_t> font8x8;   // 2048 bytes
};

// Where the BIOS keeps its fonts in the video ROM (segment C000h), so that
// font information (function 1130h) can hand out real addresses.
inline constexpr uint16_t kVideoRomSegment = 0xC000;
inline constexpr uint16_t kRomFont8x16 = 0x1000, kRomFont8x14 = 0x2000, kRomFont8x8 = 0x3000;
// An empty table of 9-dot replacement glyphs (one terminating zero).
inline constexpr uint16_t kRomNoAlternates = 0x0FF0;

// How a BIOS mode lays out the screen.
enum class ScreenLayout : uint8_t { Text, Planar, Chained };

struct ModeInfo {
  uint8_t mode = 0;
  ScreenLayout layout = ScreenLayout::Text;
  uint16_t columns = 80, rows = 25;  // character cells
  uint16_t width = 0, height = 0;    // pixels (graphics)
  uint8_t charHeight = 16;
  uint16_t pageSize = 0;             // bytes per display page
  uint8_t pages = 1;
  uint16_t scanLines = 400;          // displayed scan lines, the basis of the text rows
};

class VideoBios {
 public:
  // Exactly one of `vga` and `hercules` is given, as the machine's profile has it.
  VideoBios(Machine& machine, Vga* vga, Hercules* hercules, const BiosFonts& fonts);
  VideoBios(const VideoBios&) = delete;
  VideoBios& operator=(const VideoBios&) = delete;

  // Points INT 10h at this BIOS and copies its fonts into the video ROM.
  void install();
  void handle(Registers& r);

  // Sets a BIOS mode as function 00h does; false for a mode this adapter lacks.
  bool setMode(uint8_t mode, bool clearMemory = true);

  // The BIOS data area fields as a copy in the shared device block (for a
  // child program) and back.
  void saveBiosData();
  void restoreBiosData();

 private:
  bool isVga() const { return vga_ && vga_->hasDac(); }
  bool isEga() const { return vga_ && !vga_->hasDac(); }
  ModeInfo currentMode() const;
  uint8_t activePage() const { return bios_.byte(bda::kActivePage); }
  // The start of display page `page` in mode `m`: callers that draw many
  // cells or pixels pass the mode they looked up once.
  static uint16_t pageStart(const ModeInfo& m, uint8_t page) { return static_cast<uint16_t>(m.pageSize * page); }

  // Mode set (video_bios_modes.cpp).
  bool setVgaMode(uint8_t mode, bool clearMemory);
  void setHerculesText(bool clearMemory);
  void writeModeData(const ModeInfo& info, bool clearMemory, uint16_t crtcPort, uint8_t modeControl);

  // Text screen, cursor and pages (video_bios_text.cpp).
  void setCrtc(uint8_t index, uint8_t value);
  void setCursorShape(uint8_t start, uint8_t end);
  void setCursor(uint8_t page, uint8_t column, uint8_t row);
  void updateCrtcCursor();
  void setActivePage(uint8_t page);
  uint8_t& cellChar(uint32_t offset);
  uint8_t& cellAttr(uint32_t offset);
  static uint32_t cellOffset(const ModeInfo& m, uint8_t page, uint16_t column, uint16_t row);
  // `count` cells of a row from text offset `from` to `to` (rows never
  // overlap), and `count` cells from `offset` set to one character and attribute.
  void copyCells(uint32_t to, uint32_t from, int count);
  void fillCells(uint32_t offset, int count, uint8_t ch, uint8_t attribute);
  void scroll(bool up, uint8_t lines, uint8_t fill, uint8_t top, uint8_t left, uint8_t bottom, uint8_t right);
  void writeChars(uint8_t page, uint8_t ch, uint8_t attribute, uint16_t count, bool withAttribute);
  void teletype(uint8_t ch, uint8_t colour);
  void readCharAttr(Registers& r);

  // Graphics screens (video_bios_graphics.cpp).
  void putPixel(uint8_t page, int x, int y, uint8_t colour);
  uint8_t getPixel(uint8_t page, int x, int y);
  void drawGlyph(uint8_t page, uint16_t column, uint16_t row, uint8_t ch, uint8_t colour);
  void copyPixelRow(const ModeInfo& m, int fromY, int toY, int x0, int x1);
  void fillPixelRow(const ModeInfo& m, int y, int x0, int x1, uint8_t colour);

  // Palette and DAC (video_bios_palette.cpp).
  void palette(Registers& r);
  // Fonts (video_bios_fonts.cpp).
  void fonts(Registers& r);
  void loadTextFont(std::span<const uint8_t> glyphs, int bytesPerGlyph, uint8_t block, uint16_t first,
                    uint16_t count);
  void loadTextFontFromMemory(FarPtr table, int bytesPerGlyph, uint8_t block, uint16_t first, uint16_t count);
  void setCharHeight(uint8_t height);
  void fontInfo(Registers& r);

  Machine& machine_;
  Vga* vga_;
  Hercules* hercules_;
  BiosData bios_;
  BiosFonts fonts_;
};

}  // namespace kv9::pc
