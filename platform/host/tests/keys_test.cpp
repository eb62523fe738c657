/*
 * Checks how text becomes PC keys: a chord name splits into modifiers and one key, and a typed
 * character yields a key, a shift state and a code page 437 byte. A case without a result ends its
 * test at once, because the checks after it read that result.
 */
#include "platform/host/keys.h"

#include <gtest/gtest.h>

namespace kv9::host {
namespace {

TEST(HostKeys, NamesWithPrefixes) {
  struct Case {
    const char* text;
    std::vector<PcKey> modifiers;
    PcKey key;
  };
  // A capital letter brings its own shift: Q and Shift+Q both give one LeftShift, while a gives
  // none. In Alt+KP+ the last plus belongs to the key's name and separates nothing.
  const Case cases[] = {
      {"Enter", {}, PcKey::Enter},
      {"esc", {}, PcKey::Esc},
      {"PgDn", {}, PcKey::PageDown},
      {"F12", {}, PcKey::F12},
      {"KP7", {}, PcKey::Keypad7},
      {"KP+", {}, PcKey::KeypadPlus},
      {"a", {}, PcKey::A},
      {"Q", {PcKey::LeftShift}, PcKey::Q},
      {"Shift+Q", {PcKey::LeftShift}, PcKey::Q},
      {"Ctrl+Q", {PcKey::LeftCtrl, PcKey::LeftShift}, PcKey::Q},
      {"5", {}, PcKey::Digit5},
      {"Shift+Tab", {PcKey::LeftShift}, PcKey::Tab},
      {"Ctrl+Break", {PcKey::LeftCtrl}, PcKey::Break},
      {"Ctrl+Alt+Delete", {PcKey::LeftCtrl, PcKey::LeftAlt}, PcKey::Delete},
      {"Alt+KP+", {PcKey::LeftAlt}, PcKey::KeypadPlus},
  };
  for (const Case& c : cases) {
    const auto chord = parseKeyChord(c.text);
    ASSERT_TRUE(chord) << c.text;
    // Vectors compare in order, so Ctrl+Q must give LeftCtrl before LeftShift.
    EXPECT_EQ(chord->modifiers, c.modifiers) << c.text;
    EXPECT_EQ(chord->key, c.key) << c.text;
  }
  for (const char* bad : {"", "Enterr", "Shift+", "Hyper+A", "F13", "ab", "+"}) {
    EXPECT_FALSE(parseKeyChord(bad)) << bad;
  }
  for (PcKey k : {PcKey::PageUp, PcKey::Keypad0, PcKey::M, PcKey::Slash, PcKey::RightAlt}) {
    EXPECT_EQ(keyByName(keyName(k)), k);
  }
}

TEST(HostKeys, TypedCharactersFindTheirKeyAndCodePage437Character) {
  struct Case {
    char32_t c;
    PcKey key;
    bool shift;
    uint8_t character;
  };
  // Letters beyond ASCII expect their German layout position and the code page 437 byte, so ä is
  // 0x84, not its Unicode value 0xE4.
  const Case cases[] = {
      {U'a', PcKey::A, false, 'a'},         {U'Z', PcKey::Z, true, 'Z'},
      {U'?', PcKey::Slash, true, '?'},      {U' ', PcKey::Space, false, ' '},
      {U'ä', PcKey::Apostrophe, false, 0x84}, {U'Ö', PcKey::Semicolon, true, 0x99},
      {U'ü', PcKey::LeftBracket, false, 0x81}, {U'ß', PcKey::Minus, false, 0xE1},
  };
  for (const Case& c : cases) {
    const auto stroke = keystrokeFor(c.c);
    ASSERT_TRUE(stroke);
    EXPECT_EQ(stroke->key, c.key);
    EXPECT_EQ(stroke->shift, c.shift);
    EXPECT_EQ(stroke->character, c.character);
  }
  EXPECT_FALSE(keystrokeFor(U'é')) << "no key: typed with Alt and the keypad";
  // 130 is é in code page 437; its decimal digits come out in typing order.
  EXPECT_EQ(altKeypadDigits(130), (std::vector<PcKey>{PcKey::Keypad1, PcKey::Keypad3, PcKey::Keypad0}));
}

}  // namespace
}  // namespace kv9::host
