#include "platform/machine/keyboard.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/machine/machine.h"

namespace kv9::pc {
namespace {

// A keyboard with an IRQ 1 handler that records every byte it reads at port 60h.
class KeyboardTest : public ::testing::Test {
 protected:
  SharedDevices devices = SharedDevices::createPrivate(MachineProfile{}, HostKind::Headless);
  Machine machine{devices.block()};
  Keyboard keyboard{machine};
  HostInput host{devices.block().input};
  std::vector<uint8_t> bytes;

  void SetUp() override {
    machine.setVector(0x09, machine.addHandler([this] {
      bytes.push_back(machine.in(0x60));
      machine.out(0x20, 0x20);
    }));
  }
  void pass(Nanos t) { machine.waitUntil(machine.now() + t); }
};

TEST_F(KeyboardTest, KeysSendMakeAndReleaseCodesGreyKeysBehindE0) {
  host.pressKey(PcKey::A);
  host.releaseKey(PcKey::A);
  host.pressKey(PcKey::Up);
  host.releaseKey(PcKey::Up);
  host.pressKey(PcKey::RightCtrl);
  host.pressKey(PcKey::Keypad8);  // the keypad's 8 is not a grey key
  pass(200 * kMillisecond);
  EXPECT_EQ(bytes, (std::vector<uint8_t>{0x1E, 0x9E, 0xE0, 0x48, 0xE0, 0xC8, 0xE0, 0x1D, 0x48}));
  // Port 60h keeps the last byte, and the status port shows it was read.
  EXPECT_EQ(machine.in(0x60), 0x48);
  EXPECT_EQ(machine.in(0x64) & 0x01, 0);
}

TEST_F(KeyboardTest, BytesWaitInTheControllerUntilPort60hIsRead) {
  machine.out(0x21, machine.in(0x21) | 0x02);  // IRQ 1 masked: nobody reads
  host.pressKey(PcKey::Delete);
  pass(10 * kMillisecond);
  EXPECT_EQ(machine.in(0x64) & 0x01, 1);
  EXPECT_EQ(machine.in(0x60), 0xE0);
  EXPECT_EQ(machine.in(0x60), 0xE0) << "the next byte comes a moment after the read";
  pass(2 * kMillisecond);
  EXPECT_EQ(machine.in(0x60), 0x53);
  EXPECT_TRUE(bytes.empty());
}

TEST_F(KeyboardTest, AHeldKeyRepeatsAfterHalfASecondAtTheTypematicRate) {
  const Nanos start = machine.now();
  host.pressKey(PcKey::B);
  pass(kSecond);
  host.releaseKey(PcKey::B);
  pass(10 * kMillisecond);
  // One press, then repeats at 0.5 s + k × 91.7 ms: six of them within the second.
  const std::vector<uint8_t> expected{0x30, 0x30, 0x30, 0x30, 0x30, 0x30, 0x30, 0xB0};
  EXPECT_EQ(bytes, expected);
  EXPECT_GT(machine.now(), start + kSecond);
}

TEST_F(KeyboardTest, OnlyTheLastKeyPressedRepeatsAndItStopsWhenReleased) {
  host.pressKey(PcKey::A);
  pass(300 * kMillisecond);
  host.pressKey(PcKey::S);
  pass(400 * kMillisecond);  // A's delay has run out, but S took over the repeat
  host.releaseKey(PcKey::S);
  pass(kSecond);  // A is still held and no longer repeats
  host.releaseKey(PcKey::A);
  pass(10 * kMillisecond);
  EXPECT_EQ(bytes, (std::vector<uint8_t>{0x1E, 0x1F, 0x9F, 0x9E}));
}

TEST_F(KeyboardTest, AHostRepeatOfAHeldKeyIsNotASecondPress) {
  host.pressKey(PcKey::Enter);
  host.pressKey(PcKey::Enter);
  host.releaseKey(PcKey::Enter);
  host.releaseKey(PcKey::Enter);
  host.pressKey(static_cast<PcKey>(0x7F));  // not a key of the keyboard
  pass(200 * kMillisecond);
  EXPECT_EQ(bytes, (std::vector<uint8_t>{0x1C, 0x9C}));
}

TEST_F(KeyboardTest, APressAndReleaseThatArriveTogetherStayApartLongEnoughToBeSeen) {
  // A synthetic tap (press and release in one go) keeps the key down for a
  // moment of machine time, so a program that polls port 60h sees the make code.
  host.pressKey(PcKey::Enter);
  host.releaseKey(PcKey::Enter);
  pass(Keyboard::kShortestPress / 2);
  EXPECT_EQ(bytes, (std::vector<uint8_t>{0x1C}));
  pass(Keyboard::kShortestPress);
  EXPECT_EQ(bytes, (std::vector<uint8_t>{0x1C, 0x9C}));
}

TEST_F(KeyboardTest, PollingPort60hLetsMachineTimeRunToTheNextByte) {
  machine.out(0x21, 0xFF);  // no interrupts at all: the program polls
  host.pressKey(PcKey::C);
  pass(kMillisecond);
  EXPECT_EQ(machine.in(0x60), 0x2E);
  host.pressKey(PcKey::V);  // held: a repeat comes in half a second
  pass(kMillisecond);
  EXPECT_EQ(machine.in(0x60), 0x2F);
  const Nanos start = machine.now();
  int reads = 0;
  while (machine.in(0x64) == 0x14 && reads < 1000) ++reads;
  // A spinning loop would need half a million reads; idle polls jump from
  // timer tick to timer tick (55 ms) and then to the repeat.
  EXPECT_LT(reads, 30);
  EXPECT_GE(machine.now() - start, Keyboard::kTypematicDelay - 2 * kMillisecond);
  EXPECT_EQ(machine.in(0x60), 0x2F);
}

// Commands change what the keyboard sends next without host input: the
// machine must see the new event at once, not at the next timer tick.
TEST_F(KeyboardTest, CommandsAreAnsweredAtOnceAndAnEnabledKeyboardSendsWhatWaited) {
  machine.out(0x60, 0xED);  // set the LEDs: acknowledged
  pass(2 * kMillisecond);
  EXPECT_EQ(bytes, (std::vector<uint8_t>{0xFA}));
  machine.out(0x60, 0xFF);  // reset: acknowledged, then the self test passed
  pass(3 * kMillisecond);
  EXPECT_EQ(bytes, (std::vector<uint8_t>{0xFA, 0xFA, 0xAA}));

  bytes.clear();
  machine.out(0x64, 0xAD);  // the controller disables the keyboard
  host.pressKey(PcKey::A);
  pass(5 * kMillisecond);
  EXPECT_TRUE(bytes.empty());
  machine.out(0x64, 0xAE);
  pass(2 * kMillisecond);
  EXPECT_EQ(bytes, (std::vector<uint8_t>{0x1E}));
}

}  // namespace
}  // namespace kv9::pc
