#pragma once
// What the keyboard BIOS (INT 16h) hands a program for the keys it reads:
// the character of a key, or for a key without one (cursor keys, Home, End,
// Page Up/Down) a 0 followed by the key's scan code.

#include <cstdint>

#include "platform/machine/keyboard_keys.h"

namespace kv9::hw {

// Characters.
inline constexpr uint8_t kEnterKey = 0x0D, kEscKey = 0x1B;

// Scan codes of the keys that come as 0 and a second byte.
inline constexpr uint8_t kHomeKey = pc::makeCode(pc::PcKey::Home);
inline constexpr uint8_t kUpKey = pc::makeCode(pc::PcKey::Up);
inline constexpr uint8_t kPageUpKey = pc::makeCode(pc::PcKey::PageUp);
inline constexpr uint8_t kLeftKey = pc::makeCode(pc::PcKey::Left);
inline constexpr uint8_t kRightKey = pc::makeCode(pc::PcKey::Right);
inline constexpr uint8_t kEndKey = pc::makeCode(pc::PcKey::End);
inline constexpr uint8_t kDownKey = pc::makeCode(pc::PcKey::Down);
inline constexpr uint8_t kPageDownKey = pc::makeCode(pc::PcKey::PageDown);

// Port 60h holds the last scan code the keyboard sent; bit 7 marks a release.
inline constexpr uint16_t kKeyboardDataPort = 0x60;
inline constexpr uint8_t kReleaseBit = 0x80;

}  // namespace kv9::hw
