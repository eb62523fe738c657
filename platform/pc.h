#pragma once
// What a program of the magazine sees of the PC: port I/O, memory at
// segment:offset, software interrupts and the interrupt flag, on the machine
// the program runs on. The programs use these as the originals used the
// language's Port, Mem and Intr.

#include <cstdint>

#include "platform/machine/machine.h"

namespace kv9::pc {

inline Machine& machine() { return Machine::current(); }

inline uint8_t portIn(uint16_t port) { return machine().in(port); }
inline void portOut(uint16_t port, uint8_t value) { machine().out(port, value); }
inline void portOutWord(uint16_t port, uint16_t value) { machine().outWord(port, value); }

inline uint8_t peek(uint16_t segment, uint16_t offset) { return machine().memory().read8(FarPtr{segment, offset}); }
inline void poke(uint16_t segment, uint16_t offset, uint8_t value) {
  machine().memory().write8(FarPtr{segment, offset}, value);
}
inline uint16_t peekWord(uint16_t segment, uint16_t offset) {
  return machine().memory().read16(FarPtr{segment, offset});
}
inline void pokeWord(uint16_t segment, uint16_t offset, uint16_t value) {
  machine().memory().write16(FarPtr{segment, offset}, value);
}

inline void intr(uint8_t vector, Registers& regs) { machine().interrupt(vector, regs); }
inline void disableInterrupts() { machine().cli(); }
inline void enableInterrupts() { machine().sti(); }

}  // namespace kv9::pc
