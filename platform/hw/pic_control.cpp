/*
 * Changes the interrupt mask by reading it, altering one bit and writing it back.
 */
#include "platform/hw/pic_control.h"

#include "platform/pc.h"

namespace kv9::hw {

uint8_t picMask() { return pc::portIn(kPicMaskPort); }

void setPicMask(uint8_t mask) {
  pc::disableInterrupts();
  pc::portOut(kPicMaskPort, mask);
  pc::enableInterrupts();
}

// Masking with 7 bounds the shift: IRQ 1 turns mask FFh into FDh.
void unmaskIrq(int irq) { setPicMask(static_cast<uint8_t>(picMask() & ~(1u << (irq & 7)))); }
void maskIrq(int irq) { setPicMask(static_cast<uint8_t>(picMask() | (1u << (irq & 7)))); }

void endOfInterrupt() { pc::portOut(kPicCommandPort, kEndOfInterrupt); }

}  // namespace kv9::hw
