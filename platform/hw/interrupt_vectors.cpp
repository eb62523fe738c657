/*
 * Reads and replaces interrupt vectors through DOS: an address comes back in ES:BX but is handed
 * over in DS:DX.
 */
#include "platform/hw/interrupt_vectors.h"

namespace kv9::hw {

pc::FarPtr getVector(uint8_t number) {
  pc::Registers r;
  r.ax = pc::Registers::word(0x35, number);
  pc::intr(0x21, r);
  return pc::FarPtr{r.es, r.bx};
}

void setVector(uint8_t number, pc::FarPtr address) {
  pc::Registers r;
  r.ax = pc::Registers::word(0x25, number);
  r.ds = address.segment;
  r.dx = address.offset;
  pc::intr(0x21, r);
}

}  // namespace kv9::hw
