#pragma once
// The physical keys of a PC keyboard (102 keys), named by the XT scan code
// (set 1) they send: the make code in the low byte, E0h in the high byte for
// the grey keys that the enhanced keyboard added. The release code is the
// make code with bit 7 set, behind the same prefix.

#include <cstdint>

namespace kv9::pc {

enum class PcKey : uint16_t {
  None = 0x00,
  Esc = 0x01,
  Digit1 = 0x02, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9, Digit0,
  Minus = 0x0C, Equals = 0x0D, Backspace = 0x0E, Tab = 0x0F,
  Q = 0x10, W, E, R, T, Y, U, I, O, P,
  LeftBracket = 0x1A, RightBracket = 0x1B, Enter = 0x1C, LeftCtrl = 0x1D,
  A = 0x1E, S, D, F, G, H, J, K, L,
  Semicolon = 0x27, Apostrophe = 0x28, Grave = 0x29, LeftShift = 0x2A, Backslash = 0x2B,
  Z = 0x2C, X, C, V, B, N, M,
  Comma = 0x33, Period = 0x34, Slash = 0x35, RightShift = 0x36, KeypadMultiply = 0x37,
  LeftAlt = 0x38, Space = 0x39, CapsLock = 0x3A,
  F1 = 0x3B, F2, F3, F4, F5, F6, F7, F8, F9, F10,
  NumLock = 0x45, ScrollLock = 0x46,
  Keypad7 = 0x47, Keypad8, Keypad9, KeypadMinus, Keypad4, Keypad5, Keypad6, KeypadPlus,
  Keypad1, Keypad2, Keypad3, Keypad0, KeypadPeriod,
  Extra102 = 0x56,  // the key between left Shift and Z on 102-key keyboards
  F11 = 0x57, F12 = 0x58,

  KeypadEnter = 0xE01C, RightCtrl = 0xE01D, KeypadDivide = 0xE035, RightAlt = 0xE038,
  Break = 0xE046,  // what the Pause key sends while Ctrl is held
  Home = 0xE047, Up = 0xE048, PageUp = 0xE049, Left = 0xE04B, Right = 0xE04D,
  End = 0xE04F, Down = 0xE050, PageDown = 0xE051, Insert = 0xE052, Delete = 0xE053,
};

inline constexpr uint8_t makeCode(PcKey key) { return static_cast<uint8_t>(static_cast<uint16_t>(key) & 0x7F); }
inline constexpr bool isExtended(PcKey key) { return (static_cast<uint16_t>(key) >> 8) == 0xE0; }

// A dense index 0-255 for per-key tables: make code, plus 128 for grey keys.
inline constexpr int keyIndex(PcKey key) { return makeCode(key) + (isExtended(key) ? 128 : 0); }
inline constexpr PcKey keyFromIndex(int index) {
  const int i = index & 0xFF;
  return static_cast<PcKey>(i >= 128 ? 0xE000 | (i - 128) : i);
}

// Whether `key` is one of the keys above (some codes are unused).
bool isKnownKey(PcKey key);

}  // namespace kv9::pc
