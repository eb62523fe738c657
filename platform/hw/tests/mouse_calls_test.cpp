/*
 * Checks the mouse calls with a driver, fed by a scripted pointer and button, and without one,
 * where the kept register record shows through.
 */
#include "platform/hw/mouse_calls.h"

#include <gtest/gtest.h>

#include "platform/host/headless/headless_run.h"

namespace kv9::hw {
namespace {

TEST(MouseCalls, ReadPositionAndButtonsInsideTheRangeSet) {
  host::HeadlessRun run("wait 0.1\nmouse 96 160\nwait 0.1\npress left\nwait 0.5\nquit\n");
  run.run([&] {
    MouseCalls mouse;
    EXPECT_TRUE(mouse.reset());
    mouse.show();
    mouse.setRange(8, 16, 600, 192);  // text mode: cells of 8 × 8
    MouseReading m;
    // The script presses the button some time after the program starts, so the test reads until it
    // shows up.
    do {
      m = mouse.read();
    } while (m.buttons == 0);
    EXPECT_EQ(m.buttons, 1);
    EXPECT_EQ(m.x, 96);
    EXPECT_EQ(m.y, 160);
    // 700 is cut to the right limit 600, and 5 is raised to the top limit 16.
    mouse.setPosition(700, 5);  // kept inside the range
    m = mouse.read();
    EXPECT_EQ(m.x, 600);
    EXPECT_EQ(m.y, 16);
    mouse.hide();
    return 0;
  });
}

TEST(MouseCalls, WithoutADriverResetFailsAndReadsGiveWhatTheRecordHeld) {
  host::HeadlessRun run("machine mouse=none\nwait 0.1\n");
  run.run([&] {
    MouseCalls mouse;
    EXPECT_FALSE(mouse.reset());
    mouse.setPosition(35, 232);
    // read clears BX itself, while CX and DX still hold the 35 and 232 from setPosition.
    const MouseReading m = mouse.read();
    EXPECT_EQ(m.buttons, 0);
    EXPECT_EQ(m.x, 35);
    EXPECT_EQ(m.y, 232);
    return 0;
  });
}

}  // namespace
}  // namespace kv9::hw
