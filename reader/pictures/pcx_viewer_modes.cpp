#include "reader/pictures/pcx_viewer_modes.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/hw/dac_registers.h"
#include "platform/pc.h"
#include "platform/rtl/runtime.h"
#include "reader/pictures/pcx_viewer_state.h"

namespace kv9::reader::pcx_viewer {
namespace {

// CRT controller registers 0-11 of the 720 × 348 graphics screen.
constexpr std::array<uint8_t, 12> kHerculesRegisters = {0x35, 0x2D, 0x2E, 0x07, 0x5B, 0x02,
                                                        0x57, 0x57, 0x02, 0x03, 0x00, 0x00};

pc::Registers VideoBios(uint16_t ax, uint16_t bx = 0) {
  pc::Registers r;
  r.ax = ax;
  r.bx = bx;
  pc::intr(0x10, r);
  return r;
}

// The palette block at the end of the file, read into a heap block; the
// file position is put back by FreeFilePalette. No checks of its own: a
// file too short for it stops the program with the input/output error.
uint32_t PalettePosition = 0;

pc::FarPtr ReadFilePalette() {
  PalettePosition = PictureFile->filePos();
  const uint32_t size = PictureFile->fileSize();
  const pc::FarPtr block = rtl::getMem(kFilePaletteSize);
  PictureFile->seek(size >= kFilePaletteSize ? size - kFilePaletteSize : 0);
  PictureFile->blockReadExact(HeapBytes(block, kFilePaletteSize));
  return block;
}

void FreeFilePalette(pc::FarPtr block) {
  rtl::freeMem(block, kFilePaletteSize);
  PictureFile->seek(PalettePosition);
}

void NoteBrightness(int index, uint8_t red, uint8_t green, uint8_t blue) {
  const uint8_t b = BrightnessOf(red, green, blue);
  Brightness[static_cast<size_t>(index)] = b;
  if (b > MaxBrightness) MaxBrightness = b;
}

}  // namespace

bool HasVga() { return VideoBios(0x1A00).al() == 0x1A; }

bool HasEga() { return VideoBios(0x1200, 0x0010).bl() != 0x10; }

bool InMonochromeMode() { return (VideoBios(0x0F00).al() & 0x7F) == 7; }

void SetPictureMode(uint8_t mode) {
  if (mode != 7) {
    VideoBios(mode);
    ScreenLines = mode == 0x10 ? 350 : mode == 0x12 ? 480 : 200;
    return;
  }
  pc::portOut(0x3BF, 0x01);  // allow graphics
  pc::portOut(0x3B8, 0x02);  // graphics, display off
  for (uint8_t i = 0; i < kHerculesRegisters.size(); ++i) {
    pc::portOut(0x3B4, i);
    pc::portOut(0x3B5, kHerculesRegisters[i]);
  }
  pc::fillMemory(0xB000, 0x0000, 0, 0x8000);
  pc::portOut(0x3B8, 0x0A);  // graphics, display on, page 0
  pc::poke(0x40, 0x65, 0x0A);
}

uint8_t EgaColourCode(uint8_t red, uint8_t green, uint8_t blue) {
  uint8_t code = 0;
  for (const uint8_t component : {red, green, blue}) {
    code = static_cast<uint8_t>(code << 1);
    if (component >= 176) code |= 0x09;
    else if (component >= 96) code |= 0x01;
    else if (component >= 15) code |= 0x08;
  }
  return code;
}

uint8_t BrightnessOf(uint8_t red, uint8_t green, uint8_t blue) {
  const double redAndGreen = 0.30 * red + 0.58 * green;
  return static_cast<uint8_t>(std::lround(redAndGreen + 0.11 * blue));
}

void SetVgaPalette16() {
  SetPictureMode(0x12);
  for (int i = 0; i < 16; ++i)
    for (int c = 0; c < 3; ++c) {
      const auto at = static_cast<uint16_t>(field::kColormap + 3 * i + c);
      SetHeaderByte(at, static_cast<uint8_t>(HeaderByte(at) >> 2));
    }
  // Each colour goes to the DAC register its palette register points at.
  const pc::FarPtr registers = rtl::getMem(17);
  pc::Registers r;
  r.ax = 0x1009;
  r.es = registers.segment;
  r.dx = registers.offset;
  pc::intr(0x10, r);
  const std::span<uint8_t> table = HeapBytes(registers, 17);
  for (int i = 0; i < 16; ++i) {
    pc::Registers set;
    set.ax = 0x1010;
    set.bx = table[static_cast<size_t>(i)];
    set.setDh(ColormapByte(i, 0));
    set.setCh(ColormapByte(i, 1));
    set.setCl(ColormapByte(i, 2));
    pc::intr(0x10, set);
  }
  rtl::freeMem(registers, 17);
}

void SetEgaPalette16() {
  SetPictureMode(0x10);
  for (int i = 0; i < 16; ++i) {
    const uint8_t code = EgaColourCode(ColormapByte(i, 0), ColormapByte(i, 1), ColormapByte(i, 2));
    VideoBios(0x1000, pc::Registers::word(code, static_cast<uint8_t>(i)));
  }
}

void SetVgaPalette256() {
  SetPictureMode(0x13);
  const pc::FarPtr block = ReadFilePalette();
  for (uint8_t& b : HeapBytes(block, kFilePaletteSize)) b = static_cast<uint8_t>(b >> 2);
  hw::setDacBlock(0, 256, block);
  FreeFilePalette(block);
}

void SetHerculesBrightness(int colours) {
  SetPictureMode(7);
  Brightness.fill(0);
  MaxBrightness = 0;
  if (colours == 16) {
    for (int i = 0; i < 16; ++i) NoteBrightness(i, ColormapByte(i, 0), ColormapByte(i, 1), ColormapByte(i, 2));
    // One colour index per column; byte positions past the screen's 720
    // columns have no room in it and are left out.
    AccumulatedBytes = std::min<uint16_t>(BytesPerLine(), 89);
    PixelLineSize = static_cast<uint16_t>(8 * (AccumulatedBytes + 1));
    PixelLine = rtl::getMem(PixelLineSize);
    PixelBytes = HeapBytes(PixelLine, PixelLineSize);
    return;
  }
  const pc::FarPtr block = ReadFilePalette();
  const std::span<uint8_t> palette = HeapBytes(block, kFilePaletteSize);
  for (int i = 0; i < 256; ++i)
    NoteBrightness(i, palette[3u * i], palette[3u * i + 1], palette[3u * i + 2]);
  FreeFilePalette(block);
}

}  // namespace kv9::reader::pcx_viewer
