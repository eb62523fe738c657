#pragma once
// Host-side names of the PC's keys and how a host types characters on them.
// The headless script names keys ("Enter", "Shift+Tab", "KP7", "a"); the
// SDL host maps its own keys onto the same PcKey values.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/machine/keyboard_keys.h"

namespace kv9::host {

using pc::PcKey;

// A key and the modifiers held around it: pressed in order, released in reverse.
struct KeyChord {
  std::vector<PcKey> modifiers;
  PcKey key = PcKey::None;
};

// One key by name, without prefixes: "Enter", "Esc", "PgUp", "F5", "KP0",
// "a", "7", "LeftShift" … (case does not matter).
std::optional<PcKey> keyByName(std::string_view name);
// A key with any of the prefixes "Shift+", "Ctrl+" and "Alt+".
std::optional<KeyChord> parseKeyChord(std::string_view text);
// The name keyByName knows a key by.
std::string keyName(PcKey key);

// How the host's keyboard types one character: a key, with or without
// Shift, and the code page 437 character the host's layout gives it. Letters,
// digits and punctuation sit where a US keyboard has them; the German
// letters ä ö ü ß where a German keyboard has them.
struct Keystroke {
  PcKey key = PcKey::None;
  bool shift = false;
  uint8_t character = 0;
};
// Nothing for a character no key types (type it with Alt and its code on the keypad).
std::optional<Keystroke> keystrokeFor(char32_t c);

// The keypad keys that type the decimal code of `character` while Alt is held.
std::vector<PcKey> altKeypadDigits(uint8_t character);

}  // namespace kv9::host
