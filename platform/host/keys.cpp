/*
 * Translates between key names, characters and PcKey values by searching fixed tables, with no
 * state kept between calls. parseKeyChord strips modifier prefixes and hands the rest to
 * keyByName, and keyName searches the same tables the other way. keystrokeFor turns a character
 * into a key, its Shift state and its code page 437 byte; altKeypadDigits spells such a byte as
 * keypad keys. Searches stop at the first match, so the order of entries matters.
 */
#include "platform/host/keys.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace kv9::host {
namespace {

struct NamedKey {
  std::string_view name;
  PcKey key;
};

// The first name of a key is the one keyName gives.
constexpr std::array kNames = {
    NamedKey{"Enter", PcKey::Enter},        NamedKey{"Return", PcKey::Enter},
    NamedKey{"Esc", PcKey::Esc},            NamedKey{"Escape", PcKey::Esc},
    NamedKey{"Space", PcKey::Space},        NamedKey{"Tab", PcKey::Tab},
    NamedKey{"Backspace", PcKey::Backspace},
    NamedKey{"Up", PcKey::Up},              NamedKey{"Down", PcKey::Down},
    NamedKey{"Left", PcKey::Left},          NamedKey{"Right", PcKey::Right},
    NamedKey{"PgUp", PcKey::PageUp},        NamedKey{"PageUp", PcKey::PageUp},
    NamedKey{"PgDn", PcKey::PageDown},      NamedKey{"PageDown", PcKey::PageDown},
    NamedKey{"Home", PcKey::Home},          NamedKey{"End", PcKey::End},
    NamedKey{"Insert", PcKey::Insert},      NamedKey{"Ins", PcKey::Insert},
    NamedKey{"Delete", PcKey::Delete},      NamedKey{"Del", PcKey::Delete},
    NamedKey{"F1", PcKey::F1},   NamedKey{"F2", PcKey::F2},   NamedKey{"F3", PcKey::F3},
    NamedKey{"F4", PcKey::F4},   NamedKey{"F5", PcKey::F5},   NamedKey{"F6", PcKey::F6},
    NamedKey{"F7", PcKey::F7},   NamedKey{"F8", PcKey::F8},   NamedKey{"F9", PcKey::F9},
    NamedKey{"F10", PcKey::F10}, NamedKey{"F11", PcKey::F11}, NamedKey{"F12", PcKey::F12},
    NamedKey{"KP0", PcKey::Keypad0}, NamedKey{"KP1", PcKey::Keypad1}, NamedKey{"KP2", PcKey::Keypad2},
    NamedKey{"KP3", PcKey::Keypad3}, NamedKey{"KP4", PcKey::Keypad4}, NamedKey{"KP5", PcKey::Keypad5},
    NamedKey{"KP6", PcKey::Keypad6}, NamedKey{"KP7", PcKey::Keypad7}, NamedKey{"KP8", PcKey::Keypad8},
    NamedKey{"KP9", PcKey::Keypad9}, NamedKey{"KP.", PcKey::KeypadPeriod}, NamedKey{"KP+", PcKey::KeypadPlus},
    NamedKey{"KP-", PcKey::KeypadMinus}, NamedKey{"KP*", PcKey::KeypadMultiply},
    NamedKey{"KP/", PcKey::KeypadDivide}, NamedKey{"KPEnter", PcKey::KeypadEnter},
    NamedKey{"Shift", PcKey::LeftShift},    NamedKey{"LeftShift", PcKey::LeftShift},
    NamedKey{"RightShift", PcKey::RightShift},
    NamedKey{"Ctrl", PcKey::LeftCtrl},      NamedKey{"LeftCtrl", PcKey::LeftCtrl},
    NamedKey{"RightCtrl", PcKey::RightCtrl},
    NamedKey{"Alt", PcKey::LeftAlt},        NamedKey{"LeftAlt", PcKey::LeftAlt},
    NamedKey{"RightAlt", PcKey::RightAlt},  NamedKey{"AltGr", PcKey::RightAlt},
    NamedKey{"CapsLock", PcKey::CapsLock},  NamedKey{"NumLock", PcKey::NumLock},
    NamedKey{"ScrollLock", PcKey::ScrollLock}, NamedKey{"Break", PcKey::Break},
    NamedKey{"Extra102", PcKey::Extra102},
};

// The size test must come first: std::equal takes its length from a alone and would read past a
// shorter b. The casts to unsigned char are needed because std::tolower is undefined for negative
// values other than EOF.
bool sameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// The US layout: unshifted and shifted character of each key that types one.
struct Printable {
  PcKey key;
  // keyByName reads only `normal`, so "1" names a key and "!" does not; keystrokeFor reads both.
  char normal, shifted;
};
constexpr std::array kUsLayout = {
    Printable{PcKey::Grave, '`', '~'},       Printable{PcKey::Digit1, '1', '!'},
    Printable{PcKey::Digit2, '2', '@'},      Printable{PcKey::Digit3, '3', '#'},
    Printable{PcKey::Digit4, '4', '$'},      Printable{PcKey::Digit5, '5', '%'},
    Printable{PcKey::Digit6, '6', '^'},      Printable{PcKey::Digit7, '7', '&'},
    Printable{PcKey::Digit8, '8', '*'},      Printable{PcKey::Digit9, '9', '('},
    Printable{PcKey::Digit0, '0', ')'},      Printable{PcKey::Minus, '-', '_'},
    Printable{PcKey::Equals, '=', '+'},      Printable{PcKey::LeftBracket, '[', '{'},
    Printable{PcKey::RightBracket, ']', '}'}, Printable{PcKey::Backslash, '\\', '|'},
    Printable{PcKey::Semicolon, ';', ':'},   Printable{PcKey::Apostrophe, '\'', '"'},
    Printable{PcKey::Comma, ',', '<'},       Printable{PcKey::Period, '.', '>'},
    Printable{PcKey::Slash, '/', '?'},       Printable{PcKey::Space, ' ', ' '},
};

// Must stay in alphabetical order without gaps: the index is the letter's distance from 'a', used
// to find the key from the letter and the letter from the key.
constexpr std::array<PcKey, 26> kLetters = {
    PcKey::A, PcKey::B, PcKey::C, PcKey::D, PcKey::E, PcKey::F, PcKey::G, PcKey::H, PcKey::I,
    PcKey::J, PcKey::K, PcKey::L, PcKey::M, PcKey::N, PcKey::O, PcKey::P, PcKey::Q, PcKey::R,
    PcKey::S, PcKey::T, PcKey::U, PcKey::V, PcKey::W, PcKey::X, PcKey::Y, PcKey::Z,
};

// Keys of a German layout for what a US keyboard lacks.
struct German {
  char32_t c;
  PcKey key;
  bool shift;
  // Kept apart from `c` because the two codes differ: ä is U+00E4 but 0x84 in code page 437.
  uint8_t cp437;
};
constexpr std::array kGerman = {
    German{U'ä', PcKey::Apostrophe, false, 0x84},  German{U'Ä', PcKey::Apostrophe, true, 0x8E},
    German{U'ö', PcKey::Semicolon, false, 0x94},   German{U'Ö', PcKey::Semicolon, true, 0x99},
    German{U'ü', PcKey::LeftBracket, false, 0x81}, German{U'Ü', PcKey::LeftBracket, true, 0x9A},
    German{U'ß', PcKey::Minus, false, 0xE1},       German{U'§', PcKey::Digit3, true, 0x15},
    German{U'°', PcKey::Grave, true, 0xF8},
};

}  // namespace

// Names are tried before single characters. Case is dropped for letters, so "a" and "A" both give
// PcKey::A, and parseKeyChord puts the Shift back. An empty or unknown name gives nothing.
std::optional<PcKey> keyByName(std::string_view name) {
  for (const NamedKey& n : kNames) {
    if (sameName(n.name, name)) return n.key;
  }
  if (name.size() == 1) {
    const auto c = static_cast<unsigned char>(name[0]);
    if (std::isalpha(c)) return kLetters[static_cast<size_t>(std::tolower(c) - 'a')];
    for (const Printable& p : kUsLayout) {
      // Space is reached only by its name; a lone blank is refused.
      if (p.normal == name[0] && p.key != PcKey::Space) return p.key;
    }
  }
  return std::nullopt;
}

// Modifiers keep the order in which they were written. "Ctrl+Shift+F5" loses "Ctrl+", then
// "Shift+", and "F5" is looked up; "Shift+KP+" stops at "KP+" because the plus left is the last
// character. An unknown prefix stays in the text, so "Foo+a" fails the lookup and the whole chord
// is refused.
std::optional<KeyChord> parseKeyChord(std::string_view text) {
  KeyChord chord;
  for (;;) {
    const size_t plus = text.find('+');
    // "KP+" and "+" are keys, not prefixes.
    if (plus == std::string_view::npos || plus == 0 || plus + 1 == text.size()) break;
    const std::string_view prefix = text.substr(0, plus);
    if (sameName(prefix, "Shift")) chord.modifiers.push_back(PcKey::LeftShift);
    else if (sameName(prefix, "Ctrl")) chord.modifiers.push_back(PcKey::LeftCtrl);
    else if (sameName(prefix, "Alt")) chord.modifiers.push_back(PcKey::LeftAlt);
    else break;
    text.remove_prefix(plus + 1);
  }
  const auto key = keyByName(text);
  if (!key) return std::nullopt;
  chord.key = *key;
  // An upper-case letter is typed with Shift, as `type` does.
  const bool upperLetter = text.size() == 1 && std::isupper(static_cast<unsigned char>(text[0]));
  // "Ctrl+A" gets Ctrl, then Shift, while "Shift+A" already holds LeftShift and must not list it
  // twice.
  if (upperLetter && std::find(chord.modifiers.begin(), chord.modifiers.end(), PcKey::LeftShift) == chord.modifiers.end()) {
    chord.modifiers.push_back(PcKey::LeftShift);
  }
  return chord;
}

// Letters come back in lower case, so parsing the result adds no Shift. A key in none of the
// tables gives "?", which keyByName does not accept.
std::string keyName(PcKey key) {
  for (const NamedKey& n : kNames) {
    if (n.key == key) return std::string(n.name);
  }
  for (size_t i = 0; i < kLetters.size(); ++i) {
    if (kLetters[i] == key) return std::string(1, static_cast<char>('a' + i));
  }
  for (const Printable& p : kUsLayout) {
    if (p.key == key) return std::string(1, p.normal);
  }
  return "?";
}

// ASCII letters, digits and punctuation have the same code in code page 437, so the character
// itself is the byte; only the German table needs its own. A line feed gives nothing.
std::optional<Keystroke> keystrokeFor(char32_t c) {
  if (c >= U'a' && c <= U'z') return Keystroke{kLetters[c - U'a'], false, static_cast<uint8_t>(c)};
  if (c >= U'A' && c <= U'Z') return Keystroke{kLetters[c - U'A'], true, static_cast<uint8_t>(c)};
  if (c == U'\t') return Keystroke{PcKey::Tab, false, 0x09};
  for (const Printable& p : kUsLayout) {
    // The unshifted character is compared first, so a blank, which is both in its entry, is typed
    // without Shift.
    if (static_cast<char32_t>(p.normal) == c) return Keystroke{p.key, false, static_cast<uint8_t>(c)};
    if (static_cast<char32_t>(p.shifted) == c) return Keystroke{p.key, true, static_cast<uint8_t>(c)};
  }
  for (const German& g : kGerman) {
    if (g.c == c) return Keystroke{g.key, g.shift, g.cp437};
  }
  return std::nullopt;
}

// 225 becomes Keypad2, Keypad2, Keypad5, and 0 a single Keypad0. No leading zeros are added, so
// there are one to three keys.
std::vector<PcKey> altKeypadDigits(uint8_t character) {
  static constexpr std::array<PcKey, 10> kDigits = {
      PcKey::Keypad0, PcKey::Keypad1, PcKey::Keypad2, PcKey::Keypad3, PcKey::Keypad4,
      PcKey::Keypad5, PcKey::Keypad6, PcKey::Keypad7, PcKey::Keypad8, PcKey::Keypad9,
  };
  std::vector<PcKey> keys;
  const std::string digits = std::to_string(character);
  for (char d : digits) keys.push_back(kDigits[static_cast<size_t>(d - '0')]);
  return keys;
}

}  // namespace kv9::host
