/*
 * Drives the mouse driver from both ends, INT 33h calls on one side and queued host input on the
 * other, and compares what function 3 reports. A test puts a video mode number into the BIOS data
 * area, resets the driver with function 0, queues a host event and lets emulated time pass before
 * it reads. What the registers do not show, such as visibility, masks and the position serial, is
 * read from the shared MouseState.
 */
#include "platform/bios/tests/bios_fixture.h"

namespace kv9::pc {
namespace {

class MouseDriverTest : public BiosFixture {
 protected:
  // Only the BIOS mode byte changes. No video BIOS is installed here, and the driver takes its
  // coordinate space from this byte.
  void setMode(uint8_t mode) { machine.memory().write8(0x449, mode); }
  struct Reading {
    uint16_t buttons;
    int16_t x, y;
    friend bool operator==(const Reading&, const Reading&) = default;
  };
  // The casts make coordinates signed again: a CX of FFF6h is read as -10.
  Reading read() {
    const Registers r = call(0x33, 3);
    return Reading{r.bx, static_cast<int16_t>(r.cx), static_cast<int16_t>(r.dx)};
  }
  void hostMove(int x, int y) {
    host.moveMouseTo(x, y);
    pass(kMillisecond);
  }
  const MouseState& state() { return devices.block().input.mouse; }
};

TEST_F(MouseDriverTest, ResetReportsTheDriverAndCentresAHiddenPointer) {
  setMode(0x12);
  const Registers r = call(0x33, 0);
  EXPECT_EQ(r.ax, 0xFFFF);
  EXPECT_EQ(r.bx, 2);
  EXPECT_FALSE(state().visible());
  EXPECT_EQ(read(), (Reading{0, 320, 240}));
  hostMove(5000, -7);
  EXPECT_EQ(read(), (Reading{0, 639, 0})) << "the ranges are the whole 640×480 screen";
}

// The reset counts as one hide and function 2 adds a second, so the first show still leaves the
// pointer hidden.
TEST_F(MouseDriverTest, ShowAndHideAreCounted) {
  call(0x33, 0);
  call(0x33, 2);
  call(0x33, 1);
  EXPECT_FALSE(state().visible()) << "two hides need two shows";
  call(0x33, 1);
  EXPECT_TRUE(state().visible());
  call(0x33, 1);  // a show while visible is not saved up
  call(0x33, 2);
  EXPECT_FALSE(state().visible());
}

TEST_F(MouseDriverTest, RangesSwapTheirCornersAndHoldThePointer) {
  setMode(0x12);
  call(0x33, 0);
  call(0x33, 7, 0, 630, 0);    // minimum above maximum: swapped
  call(0x33, 8, 0, 463, 183);
  // 320 lies within 0 to 630 and 240 within 183 to 463, so setting the ranges has not moved the
  // pointer.
  EXPECT_EQ(read(), (Reading{0, 320, 240}));
  call(0x33, 4, 0, 700, 100);  // set position: clamped to the ranges
  EXPECT_EQ(read(), (Reading{0, 630, 183}));
  const uint32_t serial = state().positionSerial;
  call(0x33, 4, 0, 35, 232);
  EXPECT_EQ(read(), (Reading{0, 35, 232}));
  EXPECT_EQ(state().positionSerial, serial + 1) << "the host pointer follows";
  hostMove(-40, 9999);
  EXPECT_EQ(read(), (Reading{0, 0, 463}));
  // Both limits are -10, so the range call alone must pull the pointer up from 463, with no mouse
  // movement.
  call(0x33, 8, 0, 0xFFF6, 0xFFF6);  // a range of negative numbers is taken as signed
  EXPECT_EQ(read().y, -10);
}

TEST_F(MouseDriverTest, ButtonsAndTheirPressAndReleaseCounts) {
  setMode(0x12);
  call(0x33, 0);
  hostMove(100, 200);
  host.mouseButton(0, true);
  host.mouseButton(1, true);
  pass(kMillisecond);
  EXPECT_EQ(read().buttons, 3);
  hostMove(110, 210);
  host.mouseButton(0, false);
  host.mouseButton(2, true);
  pass(kMillisecond);
  // Bit n stands for button n: with button 0 released, buttons 1 and 2 give 2 + 4 = 6.
  EXPECT_EQ(read().buttons, 6);
  // CX and DX hold the place of the last press, 100 and 200, although the pointer has since moved
  // to 110, 210.
  Registers r = call(0x33, 5, 0);
  EXPECT_EQ(r.ax, 6);
  EXPECT_EQ(r.bx, 1);
  EXPECT_EQ(r.cx, 100);
  EXPECT_EQ(r.dx, 200);
  EXPECT_EQ(call(0x33, 5, 0).bx, 0) << "reading the count clears it";
  r = call(0x33, 6, 0);
  EXPECT_EQ(r.bx, 1);
  EXPECT_EQ(r.cx, 110);
  EXPECT_EQ(call(0x33, 5, 7).bx, 0) << "no such button";
}

TEST_F(MouseDriverTest, TextModeCoordinatesAreCellsOfEightByEight) {
  setMode(0x03);
  call(0x33, 0);
  // The middle row, 100, is no multiple of 8 and is reported as 96.
  EXPECT_EQ(read(), (Reading{0, 320, 96}));
  hostMove(101, 53);
  EXPECT_EQ(read(), (Reading{0, 96, 48}));
  hostMove(900, 900);
  EXPECT_EQ(read(), (Reading{0, 632, 192})) << "the 80×25 screen is 640×200";
  // The host pointer's place on the visible screen maps onto the same space.
  host.moveMouseOnScreen(kScreenFractionOne / 2, kScreenFractionOne / 4);
  pass(kMillisecond);
  // Half of 640 is 320; a quarter of 200 is 50, which rounds down to the cell at 48.
  EXPECT_EQ(read(), (Reading{0, 320, 48}));
}

TEST_F(MouseDriverTest, EachVideoModeHasItsCoordinateSpace) {
  struct Case {
    uint8_t mode;
    Reading centre, corner;
  };
  const Case cases[] = {
      {0x12, {0, 320, 240}, {0, 639, 479}},
      {0x10, {0, 320, 175}, {0, 639, 349}},
      {0x13, {0, 320, 100}, {0, 638, 199}},  // 320 pixels wide: x doubled
      {0x01, {0, 320, 96}, {0, 624, 192}},   // 40 columns: cells of 16×8
  };
  for (const Case& c : cases) {
    setMode(c.mode);
    call(0x33, 0);
    // Without int{} the uint8_t mode would be printed as a character.
    EXPECT_EQ(read(), c.centre) << "mode " << int{c.mode};
    hostMove(10000, 10000);
    EXPECT_EQ(read(), c.corner) << "mode " << int{c.mode};
  }
  // A mode change without a reset opens the ranges to the new screen.
  setMode(0x03);
  call(0x33, 0);
  setMode(0x12);
  // Row 470 lies outside the 200 lines of mode 3, so it is reached only if the old ranges are
  // dropped.
  hostMove(600, 470);
  EXPECT_EQ(read(), (Reading{0, 600, 470}));
}

TEST_F(MouseDriverTest, MotionCountersAndTextCursor) {
  setMode(0x12);
  call(0x33, 0);
  hostMove(330, 250);
  Registers r = call(0x33, 0x0B);
  EXPECT_EQ(static_cast<int16_t>(r.cx), 10);
  EXPECT_EQ(static_cast<int16_t>(r.dx), 20) << "16 mickeys per 8 pixels vertically";
  EXPECT_EQ(call(0x33, 0x0B).cx, 0);
  call(0x33, 0x0A, 0, 0x00FF, 0x7F00);
  EXPECT_EQ(state().screenMask, 0x00FF);
  EXPECT_EQ(state().cursorMask, 0x7F00);
  r = call(0x33, 0x21);
  EXPECT_EQ(r.ax, 0xFFFF);
  EXPECT_EQ(state().screenMask, 0x77FF);
}

class NoMouseTest : public BiosFixture {
 protected:
  NoMouseTest() : BiosFixture(parseProfile("mouse=none")) {}
};

// AX goes in as 0 and comes back untouched, which a program reads as no driver.
TEST_F(NoMouseTest, WithoutADriverFunctionZeroReturnsZero) {
  EXPECT_EQ(call(0x33, 0).ax, 0);
  host.moveMouseTo(10, 10);
  host.mouseButton(0, true);
  pass(kMillisecond);
  const Registers r = call(0x33, 3);
  EXPECT_EQ(r.ax, 3);
  EXPECT_EQ(r.bx, 0) << "nothing answers: the registers stay as they were";
}

}  // namespace
}  // namespace kv9::pc
