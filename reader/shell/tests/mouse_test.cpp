/*
 * Tests the mouse calls against a scripted headless PC, with a driver and without one. The program
 * polls until the script's next pointer or button state shows up, so the order of its loops must
 * follow the script.
 */
#include "reader/shell/mouse.h"

#include <gtest/gtest.h>

#include "platform/host/headless/headless_run.h"
#include "platform/pc.h"

namespace kv9::reader::input {
namespace {

void SetGraphicsMode() {
  pc::Registers r;
  // BIOS function 0, set video mode, with mode 12h: 640×480 in 16 colours.
  r.ax = 0x0012;
  pc::intr(0x10, r);
}

TEST(MouseLayer, ReadsPositionAndButtonsFromTheDriver) {
  host::HeadlessRun run("mouse 100 300\nwait 0.1\ndown Shift\npress left\npress right\nwait 0.1\n"
                        "release right\nwait 0.5\nquit\n");
  bool insideBeforePress = false, clickWithBoth = true, clickWithLeft = false, swappedCorners = false;
  run.run([&] {
    SetGraphicsMode();
    SetMouseWindow(630, 463, 0, 183);  // corners swapped: the same window as (0, 183)-(630, 463)
    // Wait for the first move, then for both buttons, then for the left alone.
    while (MouseX() != 100) {
    }
    insideBeforePress = MouseIn(30, 290, 100, 310) && MouseButtons() == 0;
    // A rectangle's corners may come in either order here too.
    swappedCorners = MouseIn(100, 310, 30, 290);
    while (MouseButtons() != 3) {
    }
    // The buttons read 3 here, left and right together; a click for button 1 needs the left alone.
    clickWithBoth = MouseClickIn(0, 180, 630, 460, 1);
    while (MouseButtons() != 1) {
    }
    clickWithLeft = MouseClickIn(0, 180, 630, 460, 1);
    // x 700 comes back as 630, the right edge, and y 0 as 183, the top edge.
    SetMousePos(700, 0);  // clamped into the window
    int16_t x = 0, y = 0;
    GetMousePos(x, y);
    EXPECT_EQ(x, 630);
    EXPECT_EQ(y, 183);
    return 0;
  });
  EXPECT_TRUE(insideBeforePress);
  EXPECT_TRUE(swappedCorners);
  EXPECT_FALSE(clickWithBoth) << "both buttons down is no left click";
  EXPECT_TRUE(clickWithLeft);
}

TEST(MouseLayer, WithoutADriverSeesNoButtonAndThePositionItLastSet) {
  host::HeadlessRun run("machine mouse=none\nwait 0.1\n");
  run.run([&] {
    SetGraphicsMode();
    SetMouseWindow(0, 183, 630, 463);
    EXPECT_FALSE(MouseClickIn(0, 180, 630, 460, 1));
    // With no driver to ask, the position set here is what MouseX and MouseY must return.
    SetMousePos(35, 232);
    EXPECT_EQ(MouseX(), 35);
    EXPECT_EQ(MouseY(), 232);
    EXPECT_EQ(MouseButtons(), 0);
    EXPECT_FALSE(MouseClickIn(0, 180, 630, 460, 1));
    return 0;
  });
}

}  // namespace
}  // namespace kv9::reader::input
