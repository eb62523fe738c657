#pragma once
// What a program of the magazine sees of the PC: port I/O, memory at
// segment:offset, software interrupts and the interrupt flag, on the machine
// the program runs on. The programs use these as the originals used the
// language's Port, Mem and Intr.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <utility>

#include "platform/machine/machine.h"

namespace kv9::pc {

inline uint8_t portIn(uint16_t port) { return Machine::current().in(port); }
inline void portOut(uint16_t port, uint8_t value) { Machine::current().out(port, value); }
inline void portOutWord(uint16_t port, uint16_t value) { Machine::current().outWord(port, value); }
// Reads a status port until (value & mask) == bits; returns that value.
inline uint8_t waitForPortBits(uint16_t port, uint8_t mask, uint8_t bits) {
  return Machine::current().waitForPortBits(port, mask, bits);
}

inline uint8_t peek(uint16_t segment, uint16_t offset) {
  return Machine::current().memory().read8(FarPtr{segment, offset});
}
inline void poke(uint16_t segment, uint16_t offset, uint8_t value) {
  Machine::current().memory().write8(FarPtr{segment, offset}, value);
}
inline uint16_t peekWord(uint16_t segment, uint16_t offset) {
  return Machine::current().memory().read16(FarPtr{segment, offset});
}
inline void pokeWord(uint16_t segment, uint16_t offset, uint16_t value) {
  Machine::current().memory().write16(FarPtr{segment, offset}, value);
}

// Blocks of memory at segment:offset. A block runs on through linear
// addresses from segment:offset (past offset FFFFh into the next segment's
// bytes, wrapping at 1 MiB) and does exactly what the same byte accesses one
// after the other would do, video memory included, in one call.
inline void copyToMemory(uint16_t segment, uint16_t offset, std::span<const uint8_t> bytes) {
  Machine::current().memory().copyIn(FarPtr{segment, offset}.linear(), bytes);
}
inline void copyFromMemory(uint16_t segment, uint16_t offset, std::span<uint8_t> bytes) {
  Machine::current().memory().copyOut(FarPtr{segment, offset}.linear(), bytes);
}
// memmove: overlapping blocks move as a whole.
inline void moveMemory(uint16_t dstSegment, uint16_t dstOffset, uint16_t srcSegment, uint16_t srcOffset,
                       size_t count) {
  Machine::current().memory().move(FarPtr{dstSegment, dstOffset}.linear(), FarPtr{srcSegment, srcOffset}.linear(),
                                   count);
}
inline void fillMemory(uint16_t segment, uint16_t offset, uint8_t value, size_t count) {
  Machine::current().memory().fill(FarPtr{segment, offset}.linear(), count, value);
}

// Conventional memory (0-9FFFFh) as plain bytes: the music mixes its
// samples straight from there, as the original read them through a pointer.
inline std::span<uint8_t> conventionalMemory() { return Machine::current().memory().conventional(); }

// An address for an interrupt vector that runs `handler` like an interrupt
// service routine (interrupts off until it returns).
inline FarPtr addHandler(std::function<void()> handler) { return Machine::current().addHandler(std::move(handler)); }

// A busy loop of the CPU for `duration` of machine time; interrupts are
// delivered on the way.
inline void busyWait(Nanos duration) { Machine::current().spend(duration); }

inline void intr(uint8_t vector, Registers& regs) { Machine::current().interrupt(vector, regs); }
inline void disableInterrupts() { Machine::current().cli(); }
inline void enableInterrupts() { Machine::current().sti(); }

}  // namespace kv9::pc
