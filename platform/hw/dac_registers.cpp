/*
 * Moves palette entries between the program and the VGA's DAC, component by component through its
 * ports or as a whole table through the video BIOS. Each port routine sends the index once and
 * then counts on the DAC's own stepping, so other DAC accesses must not come in between.
 */
#include "platform/hw/dac_registers.h"

#include "platform/pc.h"

namespace kv9::hw {

void writeDac(uint8_t index, DacColour colour) {
  pc::portOut(kDacWriteIndexPort, index);
  pc::portOut(kDacDataPort, colour.red);
  pc::portOut(kDacDataPort, colour.green);
  pc::portOut(kDacDataPort, colour.blue);
}

DacColour readDac(uint8_t index) {
  pc::portOut(kDacReadIndexPort, index);
  DacColour colour;
  // Separate statements fix the order of the reads, which alone decides the component a byte
  // belongs to.
  colour.red = pc::portIn(kDacDataPort);
  colour.green = pc::portIn(kDacDataPort);
  colour.blue = pc::portIn(kDacDataPort);
  return colour;
}

void writeDacRun(uint8_t first, std::span<const uint8_t> rgb) {
  pc::portOut(kDacWriteIndexPort, first);
  for (const uint8_t component : rgb) pc::portOut(kDacDataPort, component);
}

void readDacRun(uint8_t first, std::span<uint8_t> rgb) {
  pc::portOut(kDacReadIndexPort, first);
  for (uint8_t& component : rgb) component = pc::portIn(kDacDataPort);
}

void setDacBlock(uint16_t first, uint16_t count, pc::FarPtr table) {
  pc::Registers r;
  r.ax = 0x1012;
  r.bx = first;
  r.cx = count;
  r.es = table.segment;
  r.dx = table.offset;
  pc::intr(0x10, r);
}

}  // namespace kv9::hw
