#pragma once
// The keyboard BIOS: the INT 09h handler that turns the keyboard's scan codes
// into shift flags and buffer words, and the INT 16h services that read them.
//
// BIOS data it keeps (segment 0040h): the shift flags at 17h and 18h, the
// Alt+keypad number at 19h, the 16-word buffer at 1Eh-3Dh with its head and
// tail at 1Ah/1Ch and its start and end at 80h/82h, the break flag at 71h,
// the E0h prefix and keyboard type at 96h, the LEDs at 97h.

#include <cstdint>
#include <optional>

#include "platform/machine/keyboard.h"
#include "platform/machine/types.h"

namespace kv9::pc {

class Machine;

// The buffer word (scan code × 256 + character) for a key press, or nothing
// for keys that put nothing into the buffer. `flags` is the shift byte at
// 0040:0017; `hostCharacter` the code page 437 character the host's layout
// gave the key (0 if none); `rightAltOnly` tells AltGr from Alt.
std::optional<uint16_t> biosKeyWord(uint8_t makeCode, bool extended, uint8_t flags, uint8_t hostCharacter,
                                    bool rightAltOnly);

class KeyboardBios : public TextSink {
 public:
  // Installs INT 09h and INT 16h and initialises the BIOS data the keyboard owns.
  explicit KeyboardBios(Machine& machine);
  ~KeyboardBios() override;
  KeyboardBios(const KeyboardBios&) = delete;
  KeyboardBios& operator=(const KeyboardBios&) = delete;

  // A character typed without a key goes into the buffer as a DOS keyboard
  // driver puts a composed one: with the scan code of its key on a German
  // keyboard (the umlauts and ß), else with scan code 0, as Alt and a
  // number on the keypad give it.
  void typedCharacter(uint8_t character) override;

 private:
  void keyboardInterrupt();
  void service(Registers& regs);

  void scanCode(uint8_t byte);
  bool store(uint16_t word);
  // The first word in the buffer; `enhanced` functions see every key, the
  // old ones skip the keys an 84-key keyboard could not type.
  std::optional<uint16_t> firstKey(bool enhanced);
  void removeFirst();
  void waitForKey(Registers& regs, bool enhanced);
  void setLocks(uint8_t flags);

  Machine& machine_;
};

}  // namespace kv9::pc
