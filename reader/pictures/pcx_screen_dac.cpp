// The palette: DAC registers one by one (BIOS read, port write at the
// retrace), the save/blank/restore that hides a picture's build-up, loading
// a picture's palette, and the BIOS mode set.

#include <span>

#include "platform/hw/dac_registers.h"
#include "platform/hw/retrace_wait.h"
#include "platform/pc.h"
#include "platform/rtl/runtime.h"
#include "reader/pictures/pcx_screen.h"
#include "reader/pictures/pcx_screen_parts.h"

namespace kv9::reader::pcx_screen {
namespace {

// A video BIOS call whose table goes in ES:DX, from a heap block that lives for the call.
void BiosCallWithTable(pc::Registers& r, std::span<const uint8_t> table) {
  const auto size = static_cast<uint32_t>(table.size());
  const pc::FarPtr block = rtl::getMem(size);
  std::copy(table.begin(), table.end(), static_cast<uint8_t*>(rtl::hostAddress(block)));
  r.es = block.segment;
  r.dx = block.offset;
  pc::intr(0x10, r);
  rtl::freeMem(block, size);
}

}  // namespace

void GetDacEntry(uint8_t index, uint8_t& red, uint8_t& green, uint8_t& blue) {
  pc::Registers r;
  r.ax = 0x1015;
  r.bx = index;
  pc::intr(0x10, r);
  red = r.dh();
  green = r.ch();
  blue = r.cl();
}

void SetDacEntry(uint8_t index, uint8_t red, uint8_t green, uint8_t blue) {
  // Input status 1 sits 6 above the CRT controller's base port (3DAh on colour systems).
  const auto status = static_cast<uint16_t>(pc::peekWord(0x40, 0x63) + 6);
  hw::waitInRetrace(status);
  hw::writeDac(index, hw::DacColour{red, green, blue});
}

void SaveAndBlankDac() {
  for (uint8_t i = 0; i < 16; ++i) GetDacEntry(i, SavedDac[3 * i], SavedDac[3 * i + 1], SavedDac[3 * i + 2]);
  for (uint8_t i = 0; i < 16; ++i) SetDacEntry(i, 0, 0, 0);
}

void RestoreDac() {
  for (uint8_t i = 0; i < 16; ++i) SetDacEntry(i, SavedDac[3 * i], SavedDac[3 * i + 1], SavedDac[3 * i + 2]);
}

void LoadPcxPalette() {
  if (!Is256Colour) {
    // Palette registers 0-15 onto DAC registers 0-15, overscan 0.
    std::array<uint8_t, 17> registers{};
    for (uint8_t i = 0; i < 16; ++i) registers[i] = i;
    pc::Registers r;
    r.ax = 0x1002;
    BiosCallWithTable(r, registers);

    std::array<uint8_t, 48> dac{};
    for (size_t i = 0; i < dac.size(); ++i) dac[i] = static_cast<uint8_t>(Header.colormap[i] >> 2);
    r = {};
    r.ax = 0x1012;
    r.bx = 0;
    r.cx = 16;
    BiosCallWithTable(r, dac);
  } else {
    std::array<uint8_t, 768> dac{};
    for (size_t i = 0; i < dac.size(); ++i) dac[i] = static_cast<uint8_t>(Palette256[i] >> 2);
    pc::Registers r;
    r.ax = 0x1012;
    r.bx = 0;
    r.cx = 256;
    BiosCallWithTable(r, dac);
  }
}

void SetBiosMode(uint8_t mode) {
  pc::Registers r;
  r.ax = mode;
  pc::intr(0x10, r);
}

}  // namespace kv9::reader::pcx_screen
