#pragma once
// The interrupt controller (8259A) as a program drives it: the mask
// register at 21h (a set bit holds its IRQ off) and the end of interrupt
// that a hardware interrupt handler sends to 20h before it returns.

#include <cstdint>

namespace kv9::hw {

inline constexpr uint16_t kPicCommandPort = 0x20, kPicMaskPort = 0x21;
inline constexpr uint8_t kEndOfInterrupt = 0x20;  // non-specific EOI
inline constexpr int kTimerIrq = 0, kKeyboardIrq = 1;

uint8_t picMask();
// Writes the whole mask with interrupts disabled around the write; they are
// enabled afterwards.
void setPicMask(uint8_t mask);
// One IRQ (0-7) on or off in the mask, the others as they are.
void unmaskIrq(int irq);
void maskIrq(int irq);
// Ends the interrupt in service, so that the controller delivers the next.
void endOfInterrupt();

}  // namespace kv9::hw
