/*
 * Tests key reading, line input, the break check and the delay against an emulated keyboard and
 * clock. Keys are usually tapped before the library is called, and each tap lets 100 ms of machine
 * time pass so that the keyboard BIOS can buffer the key; readKey and readLn then find them in
 * order. Results are checked through return values, screen cells and the caught echo.
 */
#include "platform/crt/tests/crt_fixture.h"
#include "platform/rtl/run_error.h"

namespace kv9::crt {
namespace {

using pc::PcKey;

class CrtInputTest : public testing::CrtFixture {
 protected:
  // Ctrl must still be down when Break arrives, so it is released only after the tap.
  void ctrlBreak() {
    host.pressKey(PcKey::LeftCtrl);
    tap(PcKey::Break);
    host.releaseKey(PcKey::LeftCtrl);
    machine.waitUntil(machine.now() + 100 * pc::kMillisecond);
  }
};

TEST_F(CrtInputTest, ExtendedKeysReadAsZeroThenTheirScanCode) {
  EXPECT_FALSE(keyPressed());
  tap(PcKey::Up);
  tap(PcKey::F1);
  tap(PcKey::A);
  EXPECT_EQ(readKey(), 0);
  EXPECT_TRUE(keyPressed()) << "the scan code is waiting";
  EXPECT_EQ(readKey(), 0x48);
  EXPECT_EQ(readKey(), 0);
  EXPECT_EQ(readKey(), 0x3B);
  EXPECT_EQ(readKey(), 'a');
  EXPECT_FALSE(keyPressed());
}

TEST_F(CrtInputTest, ReadKeyWaitsForAKeyOnItsWay) {
  // The key is still with the keyboard when readKey starts waiting.
  host.pressKey(PcKey::Esc);
  EXPECT_EQ(readKey(), 27);
}

TEST_F(CrtInputTest, ReadLineEchoesAndTakesBackWithBackspace) {
  window(1, 1, 80, 25);
  gotoXY(5, 3);
  setTextAttr(0x07);
  // Left reads as a zero and a scan code, both dropped by readLn, so only the backspace changes
  // the text: abc, ab, abd.
  for (PcKey k : {PcKey::A, PcKey::B, PcKey::C, PcKey::Backspace, PcKey::D, PcKey::Left}) tap(k);
  tap(PcKey::Minus, 0xE1);  // ß on a German layout
  tap(PcKey::Enter);
  const rtl::String line = readLn();
  EXPECT_EQ(line.view(), "abd\xE1");
  EXPECT_EQ(rowText(3, 5, 9), "abd\xE1 ");
  EXPECT_EQ(whereX(), 1) << "Enter moves to the start of the next row";
  EXPECT_EQ(whereY(), 4);
  EXPECT_EQ(echoed, "abdß\n");
}

TEST_F(CrtInputTest, BackspaceGoesBackOverAWrappedRow) {
  window(10, 5, 14, 9);  // 5 columns
  // abcde fills row 5 and f lands on row 6. The backspaces take f, then step up to column 14 for
  // e, then take d.
  for (PcKey k : {PcKey::A, PcKey::B, PcKey::C, PcKey::D, PcKey::E, PcKey::F, PcKey::Backspace, PcKey::Backspace,
                  PcKey::Backspace, PcKey::Enter})
    tap(k);
  EXPECT_EQ(readLn().view(), "abc");
  EXPECT_EQ(rowText(5, 10, 14), "abc  ");
  EXPECT_EQ(rowText(6, 10, 14), "     ");
}

TEST_F(CrtInputTest, BackspaceOnAnEmptyLineDoesNothing) {
  gotoXY(3, 1);
  write("#");
  tap(PcKey::Backspace);
  tap(PcKey::Enter);
  EXPECT_TRUE(readLn().empty());
  EXPECT_EQ(charAt(3, 1), '#');
}

TEST_F(CrtInputTest, DelayPassesMachineTime) {
  const pc::Nanos before = machine.now();
  delay(250);
  EXPECT_GE(machine.now() - before, 250 * pc::kMillisecond);
  EXPECT_LT(machine.now() - before, 251 * pc::kMillisecond);
  delay(0);
}

TEST_F(CrtInputTest, CtrlBreakEndsTheProgramWhileTheCheckIsOn) {
  ctrlBreak();
  try {
    keyPressed();
    FAIL() << "the break was not acted on";
  } catch (const rtl::ProgramEnd& end) {
    EXPECT_EQ(end.code, 255);
  }
  EXPECT_EQ(rowText(1, 1, 2), "^C");
}

TEST_F(CrtInputTest, WithTheCheckOffCtrlBreakLeavesAZeroKey) {
  setCheckBreak(false);
  ctrlBreak();
  EXPECT_TRUE(keyPressed());
  // With the check off the break handling returns before emptying the BIOS buffer, so the key
  // stays: its zero character comes first, then its scan code, also zero.
  EXPECT_EQ(readKey(), 0);
  EXPECT_EQ(readKey(), 0);
  EXPECT_FALSE(keyPressed());
  write("still running");
  EXPECT_EQ(rowText(1, 1, 13), "still running");
}

}  // namespace
}  // namespace kv9::crt
