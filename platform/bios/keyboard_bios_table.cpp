// The US keyboard table of the BIOS: what each key puts into the buffer
// alone, with Shift, with Ctrl and with Alt.

#include <array>

#include "platform/bios/keyboard_bios.h"

namespace kv9::pc {
namespace {

// Each field is a finished buffer word, scan code in the high byte and character in the low byte.
struct Words {
  uint16_t normal = 0, shift = 0, ctrl = 0, alt = 0;  // 0: nothing
};

constexpr uint16_t w(uint8_t scan, uint8_t ch) { return static_cast<uint16_t>((scan << 8) | ch); }

constexpr uint8_t kLastMainCode = 0x58;

// Built at compile time and indexed by make code. Codes not filled in below, such as the shift and
// lock keys, keep four zero words and so put nothing into the buffer.
constexpr std::array<Words, kLastMainCode + 1> kMain = [] {
  std::array<Words, kLastMainCode + 1> t{};
  // Ctrl and Alt take whole words because their scan code often differs from the key's own:
  // Ctrl+Tab is 9400h, though Tab is key 0Fh.
  const auto key = [&](uint8_t s, uint8_t normal, uint8_t shift, uint16_t ctrl, uint16_t alt) {
    t[s] = Words{w(s, normal), w(s, shift), ctrl, alt};
  };
  // Works on ASCII offsets: 'a' (61h) on key 1Eh gives 1E61h, with Shift 1E41h, with Ctrl 1E01h
  // and with Alt 1E00h.
  const auto letter = [&](uint8_t s, char c) {
    const auto lower = static_cast<uint8_t>(c);
    t[s] = Words{w(s, lower), w(s, static_cast<uint8_t>(lower - 0x20)), w(s, static_cast<uint8_t>(lower - 0x60)),
                 w(s, 0)};
  };
  key(0x01, 0x1B, 0x1B, w(0x01, 0x1B), w(0x01, 0));
  // Digit row: Alt gives 78h-83h, Ctrl only a few control codes.
  const char digits[] = "1234567890";
  const char shifted[] = "!@#$%^&*()";
  for (uint8_t i = 0; i < 10; ++i) {
    const auto s = static_cast<uint8_t>(0x02 + i);
    key(s, static_cast<uint8_t>(digits[i]), static_cast<uint8_t>(shifted[i]), 0, w(static_cast<uint8_t>(0x78 + i), 0));
  }
  // Must come after the loop, since key() replaces the whole entry. Ctrl+2 is 0300h: its character
  // is 0, but the word is not, so it is still stored.
  t[0x03].ctrl = w(0x03, 0x00);
  t[0x07].ctrl = w(0x07, 0x1E);
  key(0x0C, '-', '_', w(0x0C, 0x1F), w(0x82, 0));
  key(0x0D, '=', '+', 0, w(0x83, 0));
  key(0x0E, 0x08, 0x08, w(0x0E, 0x7F), w(0x0E, 0));
  key(0x0F, 0x09, 0x00, w(0x94, 0), w(0xA5, 0));
  const char row1[] = "qwertyuiop";
  for (uint8_t i = 0; i < 10; ++i) letter(static_cast<uint8_t>(0x10 + i), row1[i]);
  key(0x1A, '[', '{', w(0x1A, 0x1B), w(0x1A, 0));
  key(0x1B, ']', '}', w(0x1B, 0x1D), w(0x1B, 0));
  key(0x1C, 0x0D, 0x0D, w(0x1C, 0x0A), w(0x1C, 0));
  const char row2[] = "asdfghjkl";
  for (uint8_t i = 0; i < 9; ++i) letter(static_cast<uint8_t>(0x1E + i), row2[i]);
  key(0x27, ';', ':', 0, w(0x27, 0));
  key(0x28, '\'', '"', 0, w(0x28, 0));
  key(0x29, '`', '~', 0, w(0x29, 0));
  key(0x2B, '\\', '|', w(0x2B, 0x1C), w(0x2B, 0));
  const char row3[] = "zxcvbnm";
  for (uint8_t i = 0; i < 7; ++i) letter(static_cast<uint8_t>(0x2C + i), row3[i]);
  key(0x33, ',', '<', 0, w(0x33, 0));
  key(0x34, '.', '>', 0, w(0x34, 0));
  key(0x35, '/', '?', 0, w(0x35, 0));
  key(0x37, '*', '*', w(0x96, 0), w(0x37, 0));
  key(0x39, ' ', ' ', w(0x39, ' '), w(0x39, ' '));
  // The first of these keys gives 3B00h, then 5400h, 5E00h and 6800h with Shift, Ctrl and Alt; the
  // tenth ends at 4400h, 5D00h, 6700h and 7100h.
  for (uint8_t i = 0; i < 10; ++i) {
    const auto s = static_cast<uint8_t>(0x3B + i);
    t[s] = Words{w(s, 0), w(static_cast<uint8_t>(0x54 + i), 0), w(static_cast<uint8_t>(0x5E + i), 0),
                 w(static_cast<uint8_t>(0x68 + i), 0)};
  }
  key(0x4A, '-', '-', w(0x8E, 0), w(0x4A, 0));
  key(0x4E, '+', '+', w(0x90, 0), w(0x4E, 0));
  key(0x56, '\\', '|', 0, 0);
  // Scan codes above 84h with character 0: firstKey drops these words for the old functions, and
  // only the enhanced ones return them.
  t[0x57] = Words{w(0x85, 0), w(0x87, 0), w(0x89, 0), w(0x8B, 0)};
  t[0x58] = Words{w(0x86, 0), w(0x88, 0), w(0x8A, 0), w(0x8C, 0)};
  return t;
}();

// The keypad's cursor and digit block (47h-53h without 4Ah and 4Eh).
struct KeypadKey {
  uint8_t digit = 0;  // 0: not a keypad key of this block
  uint16_t ctrl = 0;
};
// Indexed by code - 47h. The two empty entries keep 4Ah and 4Eh in step, and their digit 0 sends
// those keys on to kMain.
constexpr std::array<KeypadKey, 13> kKeypad = {{
    {'7', w(0x77, 0)}, {'8', w(0x8D, 0)}, {'9', w(0x84, 0)}, {0, 0},
    {'4', w(0x73, 0)}, {'5', w(0x8F, 0)}, {'6', w(0x74, 0)}, {0, 0},
    {'1', w(0x75, 0)}, {'2', w(0x91, 0)}, {'3', w(0x76, 0)}, {'0', w(0x92, 0)}, {'.', w(0x93, 0)},
}};

// The grey keys: the cursor block with E0h as character, keypad Enter and /.
std::optional<Words> greyKey(uint8_t code) {
  switch (code) {
    // Enter and / carry E0h as the scan code instead, so their characters also reach the old
    // functions.
    case 0x1C: return Words{w(0xE0, 0x0D), w(0xE0, 0x0D), w(0xE0, 0x0A), w(0xA6, 0)};
    case 0x35: return Words{w(0xE0, 0x2F), w(0xE0, 0x2F), w(0x95, 0), w(0xA4, 0)};
    // With E0h as character, 47E0h reads as 4700h through the old functions, while the Alt word
    // 9700h is skipped there.
    case 0x47: return Words{w(0x47, 0xE0), w(0x47, 0xE0), w(0x77, 0xE0), w(0x97, 0)};
    case 0x48: return Words{w(0x48, 0xE0), w(0x48, 0xE0), w(0x8D, 0xE0), w(0x98, 0)};
    case 0x49: return Words{w(0x49, 0xE0), w(0x49, 0xE0), w(0x84, 0xE0), w(0x99, 0)};
    case 0x4B: return Words{w(0x4B, 0xE0), w(0x4B, 0xE0), w(0x73, 0xE0), w(0x9B, 0)};
    case 0x4D: return Words{w(0x4D, 0xE0), w(0x4D, 0xE0), w(0x74, 0xE0), w(0x9D, 0)};
    case 0x4F: return Words{w(0x4F, 0xE0), w(0x4F, 0xE0), w(0x75, 0xE0), w(0x9F, 0)};
    case 0x50: return Words{w(0x50, 0xE0), w(0x50, 0xE0), w(0x91, 0xE0), w(0xA0, 0)};
    case 0x51: return Words{w(0x51, 0xE0), w(0x51, 0xE0), w(0x76, 0xE0), w(0xA1, 0)};
    case 0x52: return Words{w(0x52, 0xE0), w(0x52, 0xE0), w(0x92, 0xE0), w(0xA2, 0)};
    case 0x53: return Words{w(0x53, 0xE0), w(0x53, 0xE0), w(0x93, 0xE0), w(0xA3, 0)};
    default: return std::nullopt;
  }
}

// These ranges must match the codes filled by letter() above, as they decide where Caps Lock
// counts.
bool isLetter(uint8_t code) {
  return (code >= 0x10 && code <= 0x19) || (code >= 0x1E && code <= 0x26) || (code >= 0x2C && code <= 0x32);
}

std::optional<uint16_t> word(uint16_t value) {
  if (value == 0) return std::nullopt;
  return value;
}

}  // namespace

// Tries the sources in a fixed order: grey keys, keypad block, host character, then the US table.
// Where both are held, Alt is tested before Ctrl.
std::optional<uint16_t> biosKeyWord(uint8_t code, bool extended, uint8_t flags, uint8_t hostCharacter,
                                    bool rightAltOnly) {
  const bool shift = (flags & 0x03) != 0;
  const bool ctrl = (flags & 0x04) != 0;
  const bool alt = (flags & 0x08) != 0;
  const bool numLock = (flags & 0x20) != 0;
  const bool capsLock = (flags & 0x40) != 0;
  code &= 0x7F;

  if (extended) {
    const auto grey = greyKey(code);
    if (!grey) return std::nullopt;
    if (alt) return word(grey->alt);
    if (ctrl) return word(grey->ctrl);
    return word(shift ? grey->shift : grey->normal);
  }
  // The range test must come first, because it keeps the index inside the 13 entries.
  if (code >= 0x47 && code <= 0x53 && kKeypad[code - 0x47].digit != 0) {
    // Alt with a keypad digit builds a character code instead (INT 09h).
    if (alt) return std::nullopt;
    const KeypadKey& k = kKeypad[code - 0x47];
    if (ctrl) return word(k.ctrl);
    // Shift reverses Num Lock: key 47h gives 4737h with either one active, and 4700h with both or
    // neither.
    if (numLock != shift) return w(code, k.digit);
    return w(code, 0);
  }
  // The host's layout decides the character of an ordinary key, also with
  // AltGr; Ctrl and Alt combinations come from the table.
  if (hostCharacter != 0 && !ctrl && (!alt || rightAltOnly)) return w(code, hostCharacter);
  // A masked code can reach 7Fh, but kMain ends at 58h.
  if (code > kLastMainCode) return std::nullopt;
  const Words& k = kMain[code];
  if (alt) return word(k.alt);
  if (ctrl) return word(k.ctrl);
  // For letters Shift and Caps Lock cancel out, so both together give lower case; Caps Lock alone
  // leaves key 02h at '1'.
  const bool upper = isLetter(code) ? shift != capsLock : shift;
  return word(upper ? k.shift : k.normal);
}

}  // namespace kv9::pc
