#include "intro/video/dac.h"

#include <algorithm>

#include "intro/video/vga_ports.h"
#include "platform/hw/retrace_wait.h"
#include "platform/rtl/runtime.h"

namespace kv9::intro::video {

void WriteDac(uint8_t index, uint8_t red, uint8_t green, uint8_t blue) { hw::writeDac(index, {red, green, blue}); }

void WriteDacAtRetrace(uint8_t index, uint8_t red, uint8_t green, uint8_t blue) {
  // Input status 1 sits 6 above the CRT controller's base port, which the
  // BIOS keeps at 0040:0063 (3DAh on colour systems).
  hw::waitInRetrace(static_cast<uint16_t>(pc::peekWord(0x40, 0x63) + 6));
  WriteDac(index, red, green, blue);
}

void WriteDacAtBlank(uint8_t index, uint8_t red, uint8_t green, uint8_t blue) {
  pc::portOut(hw::kDacWriteIndexPort, index);
  pc::portOut(hw::kDacDataPort, red);
  pc::portOut(hw::kDacDataPort, green);
  while ((pc::portIn(hw::kInputStatusPort) & kStatusDisplayDisabled) != 0) {
  }
  while ((pc::portIn(hw::kInputStatusPort) & kStatusDisplayDisabled) == 0) {
  }
  pc::portOut(hw::kDacDataPort, blue);
}

void LoadDacBlock(std::span<const uint8_t, 768> table) {
  // The BIOS reads the table from ES:DX: a heap block that lives for the call.
  const auto size = static_cast<uint32_t>(table.size());
  const pc::FarPtr block = rtl::getMem(size);
  std::copy(table.begin(), table.end(), static_cast<uint8_t*>(rtl::hostAddress(block)));
  hw::setDacBlock(0, 256, block);
  rtl::freeMem(block, size);
}

DacColour ReadDac(uint8_t index) {
  pc::Registers r;
  r.ax = 0x1015;
  r.bx = index;
  pc::intr(0x10, r);
  return DacColour{r.dh(), r.ch(), r.cl()};
}

}  // namespace kv9::intro::video
