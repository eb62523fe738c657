#include <utility>
#include <vector>

#include "platform/bios/tests/bios_fixture.h"

namespace kv9::pc {
namespace {

using KeyboardBiosTest = BiosFixture;

struct Chord {
  std::vector<PcKey> held;  // pressed before the key, released after it
  PcKey key;
  uint8_t hostCharacter;
  uint16_t word;            // what INT 16h function 10h returns
};

TEST_F(KeyboardBiosTest, KeysBecomeBufferWordsOfScanCodeAndCharacter) {
  const std::vector<Chord> chords = {
      {{}, PcKey::A, 0, 0x1E61},
      {{PcKey::LeftShift}, PcKey::A, 0, 0x1E41},
      {{PcKey::LeftCtrl}, PcKey::A, 0, 0x1E01},
      {{PcKey::LeftAlt}, PcKey::A, 0, 0x1E00},
      {{}, PcKey::Enter, 0, 0x1C0D},
      {{}, PcKey::Esc, 0, 0x011B},
      {{}, PcKey::Space, 0, 0x3920},
      {{PcKey::RightShift}, PcKey::Digit1, 0, 0x0221},
      {{}, PcKey::F8, 0, 0x4200},
      {{PcKey::LeftShift}, PcKey::F1, 0, 0x5400},
      {{}, PcKey::F12, 0, 0x8600},
      // The grey keys carry E0h as character in the enhanced functions.
      {{}, PcKey::Up, 0, 0x48E0},
      {{}, PcKey::PageDown, 0, 0x51E0},
      {{PcKey::RightCtrl}, PcKey::Left, 0, 0x73E0},
      {{}, PcKey::KeypadEnter, 0, 0xE00D},
      // The host's layout gives the character: umlauts arrive in code page 437.
      {{}, PcKey::Apostrophe, 0x84, 0x2884},  // ä
      {{}, PcKey::Semicolon, 0x94, 0x2794},   // ö
      {{}, PcKey::LeftBracket, 0x81, 0x1A81}, // ü
      {{}, PcKey::Minus, 0xE1, 0x0CE1},       // ß
      {{PcKey::LeftShift}, PcKey::Apostrophe, 0x8E, 0x288E},   // Ä
      {{PcKey::LeftShift}, PcKey::Semicolon, 0x99, 0x2799},    // Ö
      {{PcKey::LeftShift}, PcKey::LeftBracket, 0x9A, 0x1A9A},  // Ü
      {{PcKey::RightAlt}, PcKey::Q, '@', 0x1040},              // AltGr on a German layout
      {{PcKey::LeftCtrl}, PcKey::Y, 'z', 0x1519},              // Ctrl combinations follow the key
  };
  for (const Chord& c : chords) {
    for (PcKey k : c.held) host.pressKey(k);
    host.pressKey(c.key, c.hostCharacter);
    host.releaseKey(c.key);
    for (PcKey k : c.held) host.releaseKey(k);
    pass(100 * kMillisecond);
    EXPECT_EQ(peekKey(0x11), c.word) << "key " << std::hex << static_cast<int>(c.key);
    EXPECT_EQ(readKey(0x10), c.word);
    EXPECT_FALSE(peekKey(0x11)) << "modifiers alone put nothing into the buffer";
  }
}

TEST_F(KeyboardBiosTest, TheOldFunctionsGiveZeroForGreyKeysAndSkipNewKeys) {
  tap(PcKey::Up);
  tap(PcKey::F11);
  tap(PcKey::Home);
  EXPECT_EQ(readKey(0x00), 0x4800);
  EXPECT_EQ(peekKey(0x01), 0x4700) << "F11 is not a key of the 84-key keyboard";
  EXPECT_EQ(readKey(0x00), 0x4700);
  EXPECT_FALSE(peekKey(0x01));
}

TEST_F(KeyboardBiosTest, TheKeypadGivesDigitsWithNumLockAndCursorKeysWithout) {
  EXPECT_EQ(call(0x16, 0x0200).al() & 0x20, 0x20) << "Num Lock is on at power-on";
  tap(PcKey::Keypad8);
  tap(PcKey::KeypadPeriod);
  host.pressKey(PcKey::LeftShift);
  tap(PcKey::Keypad4);  // Shift inverts Num Lock
  host.releaseKey(PcKey::LeftShift);
  tap(PcKey::NumLock);
  tap(PcKey::Keypad8);
  tap(PcKey::Keypad0);
  host.pressKey(PcKey::LeftShift);
  tap(PcKey::Keypad4);
  host.releaseKey(PcKey::LeftShift);
  const std::vector<uint16_t> expected{0x4838, 0x532E, 0x4B00, 0x4800, 0x5200, 0x4B34};
  std::vector<uint16_t> got;
  while (peekKey()) got.push_back(readKey());
  EXPECT_EQ(got, expected);
  EXPECT_EQ(call(0x16, 0x0200).al() & 0xA0, 0x80) << "Num Lock off, Insert toggled on by keypad 0";
}

TEST_F(KeyboardBiosTest, AltWithANumberOnTheKeypadTypesThatCharacter) {
  host.pressKey(PcKey::LeftAlt);
  tap(PcKey::Keypad1);
  tap(PcKey::Keypad4);
  tap(PcKey::Keypad8);
  EXPECT_FALSE(peekKey());
  host.releaseKey(PcKey::LeftAlt);
  pass(10 * kMillisecond);
  EXPECT_EQ(readKey(), 0x0094);
}

TEST_F(KeyboardBiosTest, TheBufferHoldsFifteenWordsBetweenHeadAndTail) {
  Memory& mem = machine.memory();
  EXPECT_EQ(mem.read16(0x41A), 0x1E);
  EXPECT_EQ(mem.read16(0x41C), 0x1E);
  EXPECT_EQ(mem.read16(0x480), 0x1E);
  EXPECT_EQ(mem.read16(0x482), 0x3E);
  for (int i = 0; i < 20; ++i) tap(PcKey::Digit1);
  EXPECT_EQ(mem.read16(0x41C), 0x3C) << "full: the tail stops one word short of the head";
  int count = 0;
  while (peekKey() && count < 100) {
    EXPECT_EQ(readKey(), 0x0231);
    ++count;
  }
  EXPECT_EQ(count, 15);
  // A program empties the buffer by copying the tail to the head.
  tap(PcKey::A);
  tap(PcKey::B);
  mem.write8(0x41A, mem.read8(0x41C));
  EXPECT_FALSE(peekKey());
}

TEST_F(KeyboardBiosTest, ReadingAKeyWaitsWithoutSpinningUntilTheKeyArrives) {
  // A device that presses a key two seconds from now.
  struct Presser : TimedDevice {
    HostInput& host;
    Nanos at;
    Presser(HostInput& h, Nanos t) : host(h), at(t) {}
    Nanos nextEvent() const override { return at; }
    void onEvent(Nanos) override {
      host.pressKey(PcKey::X);
      host.releaseKey(PcKey::X);
      at = kNever;
    }
  };
  struct CountingHost : HostLink {
    int idles = 0, nonKeyboard = 0;
    Nanos pace(Nanos t) override { return t; }
    Nanos idle(Machine&, PollKind kind, Nanos target) override {
      ++idles;
      if (kind != PollKind::Keyboard) ++nonKeyboard;
      return target;
    }
    void service(Machine&) override {}
  };
  const Nanos arrival = machine.now() + 2 * kSecond;
  Presser presser(host, arrival);
  CountingHost counting;
  machine.addTimedDevice(&presser);
  machine.setHost(&counting);
  machine.cli();  // the BIOS enables interrupts while it waits
  EXPECT_EQ(readKey(), 0x2D78);
  EXPECT_FALSE(machine.interruptFlag());
  machine.setHost(nullptr);
  machine.removeTimedDevice(&presser);
  EXPECT_GE(machine.now(), arrival);
  EXPECT_LT(machine.now(), arrival + 5 * kMillisecond);
  // It woke for the 36 timer ticks of those two seconds and the key, nothing more.
  EXPECT_LE(counting.idles, 45);
  EXPECT_EQ(counting.nonKeyboard, 0);
}

TEST_F(KeyboardBiosTest, TestingForAKeyAgainBeforeGoingOnTakesNoTime) {
  // A waiting key, tested again and again, then read.
  tap(PcKey::X);
  Nanos start = machine.now();
  for (int i = 0; i < 3; ++i) EXPECT_EQ(peekKey(), 0x2D78);
  EXPECT_EQ(readKey(), 0x2D78);
  EXPECT_LT(machine.now() - start, kMillisecond) << "not idle until the next timer tick";
  // No key, tested twice in a row; a third test in a row is a wait.
  start = machine.now();
  EXPECT_FALSE(peekKey());
  EXPECT_FALSE(peekKey());
  EXPECT_LT(machine.now() - start, kMillisecond);
  EXPECT_FALSE(peekKey());
  EXPECT_GT(machine.now() - start, kMillisecond) << "polling: time moves on to the next event";
}

TEST_F(KeyboardBiosTest, CtrlBreakCallsInt1BhAndLeavesAZeroWord) {
  int breaks = 0;
  machine.setVector(0x1B, machine.addHandler([&] { ++breaks; }));
  tap(PcKey::A);
  host.pressKey(PcKey::LeftCtrl);
  tap(PcKey::Break);
  host.releaseKey(PcKey::LeftCtrl);
  pass(10 * kMillisecond);
  EXPECT_EQ(breaks, 1);
  EXPECT_EQ(machine.memory().read8(0x471) & 0x80, 0x80);
  EXPECT_EQ(readKey(), 0x0000) << "the key typed before the break is gone";
  EXPECT_FALSE(peekKey());
}

TEST_F(KeyboardBiosTest, StoringAKeyAndTheShiftFlags) {
  EXPECT_EQ(call(0x16, 0x0500, 0, 0x3B00).al(), 0);
  EXPECT_EQ(readKey(), 0x3B00);
  host.pressKey(PcKey::RightShift);
  host.pressKey(PcKey::RightCtrl);
  pass(100 * kMillisecond);
  EXPECT_EQ(call(0x16, 0x0200).al(), 0x20 | 0x04 | 0x01);
  EXPECT_EQ(call(0x16, 0x1200).ah() & 0x05, 0x04) << "right Ctrl, not left";
  host.releaseKey(PcKey::RightShift);
  host.releaseKey(PcKey::RightCtrl);
  pass(100 * kMillisecond);
  EXPECT_EQ(call(0x16, 0x0200).al(), 0x20);
  for (int i = 0; i < 15; ++i) call(0x16, 0x0500, 0, 0x1E61);
  EXPECT_EQ(call(0x16, 0x0500, 0, 0x1E61).al(), 1) << "full";
}

TEST_F(KeyboardBiosTest, AHeldKeyFillsTheBufferAtTheRepeatRate) {
  host.pressKey(PcKey::Down);
  pass(kSecond);
  host.releaseKey(PcKey::Down);
  pass(10 * kMillisecond);
  int count = 0;
  while (peekKey() && count < 100) {
    EXPECT_EQ(readKey(), 0x5000);
    ++count;
  }
  EXPECT_EQ(count, 7);
  EXPECT_EQ(machine.in(0x60), 0xD0) << "the last byte at port 60h is the release";
}

// Typed quickly, keys queue up on the host's side while each release waits
// for its press to age. The bytes already sent must go through the
// controller meanwhile: the BIOS takes a key's character when its make code
// arrives, and a later press of the same key must not have replaced it.
TEST_F(KeyboardBiosTest, KeysTypedQuicklyKeepTheirOwnCharacters) {
  const std::vector<std::pair<PcKey, uint8_t>> typed = {
      {PcKey::RightAlt, 0}, {PcKey::A, 0x83}, {PcKey::RightAlt, 0}, {PcKey::A, 0x85}, {PcKey::E, 0x82}, {PcKey::A, 'a'}};
  for (const auto& [key, character] : typed) {
    host.pressKey(key, character);
    host.releaseKey(key);
  }
  pass(kSecond);
  for (const uint16_t word : {0x1E83, 0x1E85, 0x1282, 0x1E61}) EXPECT_EQ(readKey(0x10), word);
  EXPECT_FALSE(peekKey(0x11));
}

}  // namespace
}  // namespace kv9::pc
