// Framed windows on the text screen: frame, shadow, clipping at the screen's
// edges, the exact restore on close, buttons and the centred line.

#include <array>
#include <string>

#include "platform/crt/crt.h"
#include "platform/pc.h"
#include "platform/rtl/runtime.h"
#include "reader/charts/tests/charts_fixture.h"
#include "reader/charts/text_mouse.h"
#include "reader/charts/text_windows.h"

namespace kv9::reader::charts::testing {
namespace {

// The whole text screen, characters and attributes.
std::array<uint8_t, 4000> Screen() {
  // 80 × 25 cells of two bytes: the character at the even offset, its attribute at the odd one
  // after it.
  std::array<uint8_t, 4000> s{};
  for (uint16_t i = 0; i < s.size(); ++i) s[i] = pc::peek(0xB800, i);
  return s;
}

// Every cell a different character and attribute.
void FillPattern() {
  // Characters repeat after 26 cells and attributes after 96, so a pair comes back only after 1248
  // cells and a shifted restore shows. The attributes run from 10h to 6Fh and never equal the
  // shadow's 08h.
  for (uint16_t i = 0; i < 2000; ++i) {
    pc::poke(0xB800, static_cast<uint16_t>(2 * i), static_cast<uint8_t>('A' + i % 26));
    pc::poke(0xB800, static_cast<uint16_t>(2 * i + 1), static_cast<uint8_t>(0x10 + i % 0x60));
  }
}

class TextWindowsTest : public ChartsTest {
 protected:
  // The mouse at a screen cell with these buttons held.
  void point(int column, int row, uint16_t buttons) {
    // The inverse of ReadTextMouse for the full screen: column 67 gives x = 528, and 528 / 8 + 1
    // is 67 again. The state is set directly, without a script step, so this works only inside a
    // run, while `headless` exists.
    pc::MouseState& mouse = headless->devices().input.mouse;
    mouse.x = static_cast<int16_t>(8 * (column - 1));
    mouse.y = static_cast<int16_t>(8 * (row - 1));
    mouse.buttons = buttons;
  }
};

TEST_F(TextWindowsTest, FrameInsideAndShadowOfAWindowOnTheFullScreen) {
  run([] {
    StartTextScreen();
    FillPattern();
    const std::array<uint8_t, 4000> before = Screen();
    crt::setTextAttr(0x1E);
    const uint32_t heap = rtl::memAvail();
    OpenWindow(2, 1, 78, 24);
    // 4000 bytes of screen and 15 for the two links, the enclosing window, cursor and attribute;
    // the heap rounds the block up to 4016.
    EXPECT_EQ(heap - rtl::memAvail(), 4016u) << "a saved window of 4015 bytes";
    // The inside is the frame drawn in by one cell on each side. The enclosing window is the full
    // screen here, so window and screen coordinates agree.
    EXPECT_EQ(crt::currentWindow(), (crt::WindowRect{3, 2, 77, 23}));
    EXPECT_EQ(crt::whereX(), 1);
    EXPECT_EQ(crt::whereY(), 1);
    EXPECT_EQ(CharAt(2, 1), 0xC9);
    EXPECT_EQ(CharAt(78, 1), 0xBB);
    EXPECT_EQ(CharAt(2, 24), 0xC8);
    EXPECT_EQ(CharAt(78, 24), 0xBC);
    for (int c = 3; c <= 77; ++c) {
      ASSERT_EQ(CharAt(c, 1), 0xCD) << c;
      ASSERT_EQ(CharAt(c, 24), 0xCD) << c;
    }
    for (int r = 2; r <= 23; ++r) {
      ASSERT_EQ(CharAt(2, r), 0xBA) << r;
      ASSERT_EQ(CharAt(78, r), 0xBA) << r;
      ASSERT_EQ(ScreenRow(r, 3, 77), std::string(75, ' ')) << r;
      ASSERT_EQ(AttrAt(40, r), 0x1E) << r;
    }
    EXPECT_EQ(AttrAt(2, 1), 0x1E);
    // The shadow: attribute 08h over the characters that were there.
    auto cell = [&](int c, int r) { return ((r - 1) * 80 + c - 1) * 2; };
    // The shadow is laid over columns 4-80 and rows 2-25 before the window is drawn on it. What
    // stays visible is columns 79-80 from row 2 down and row 25 from column 4 on; column 1 and the
    // rest of row 1 keep their attributes.
    for (int r = 1; r <= 25; ++r) {
      for (int c = 1; c <= 80; ++c) {
        const bool inWindow = c >= 2 && c <= 78 && r <= 24;
        const bool shadow = !inWindow && c >= 4 && r >= 2;
        if (inWindow) continue;
        ASSERT_EQ(CharAt(c, r), before[cell(c, r)]) << c << "," << r;
        ASSERT_EQ(AttrAt(c, r), shadow ? 0x08 : before[cell(c, r) + 1]) << c << "," << r;
      }
    }
    CloseWindow();
    EXPECT_EQ(Screen(), before);
  });
}

TEST_F(TextWindowsTest, ClosingRestoresCellsWindowCursorAndAttributeExactly) {
  run([] {
    StartTextScreen();
    FillPattern();
    crt::window(5, 5, 60, 20);
    crt::gotoXY(7, 3);
    crt::setTextAttr(0x2C);
    const std::array<uint8_t, 4000> before = Screen();
    const uint32_t heap = rtl::memAvail();
    OpenWindow(20, 3, 50, 13);
    // Coordinates count from the enclosing window, which starts at (5, 5): 20 + 4 and 3 + 4 put
    // the frame's corner at (24, 7), and the inside begins one cell further.
    EXPECT_EQ(crt::currentWindow(), (crt::WindowRect{25, 8, 53, 16}));
    crt::setTextAttr(0x4F);
    crt::write("inside");
    OpenWindow(2, 2, 20, 8);
    crt::write("deeper");
    CloseWindow();
    // The inner window had saved the state of the outer one when it opened, with the cursor behind
    // six letters and attribute 4Fh. Windows therefore close in the reverse order of opening.
    EXPECT_EQ(crt::currentWindow(), (crt::WindowRect{25, 8, 53, 16}));
    EXPECT_EQ(crt::whereX(), 7) << "after \"inside\"";
    EXPECT_EQ(crt::textAttr(), 0x4F);
    CloseWindow();
    EXPECT_EQ(Screen(), before);
    EXPECT_EQ(crt::currentWindow(), (crt::WindowRect{5, 5, 60, 20}));
    EXPECT_EQ(crt::whereX(), 7);
    EXPECT_EQ(crt::whereY(), 3);
    EXPECT_EQ(crt::textAttr(), 0x2C);
    EXPECT_EQ(rtl::memAvail(), heap);
    EXPECT_TRUE(TopWindow.isNone());
  });
}

TEST_F(TextWindowsTest, AFrameBeyondTheScreenIsCutAndItsOutputStaysInTheEnclosingWindow) {
  run([] {
    StartTextScreen();
    FillPattern();
    crt::setTextAttr(0x1E);
    crt::window(10, 12, 50, 25);
    crt::gotoXY(3, 4);
    const std::array<uint8_t, 4000> before = Screen();
    // Frame at (39, 23)-(69, 28): its inside would end on row 27.
    OpenWindow(30, 12, 60, 17);
    // The library refuses a window that ends on row 27 and keeps the enclosing one, so the clrScr
    // that follows in OpenWindow clears that one and puts the cursor in its corner.
    EXPECT_EQ(crt::currentWindow(), (crt::WindowRect{10, 12, 50, 25}));
    EXPECT_EQ(ScreenRow(12, 10, 50), std::string(41, ' ')) << "the enclosing window was cleared";
    EXPECT_EQ(ScreenRow(23, 39, 50), std::string(12, ' ')) << "and the frame in it with it";
    EXPECT_EQ(ScreenRow(23, 51, 68), std::string(18, '\xCD')) << "the frame right of it stays";
    EXPECT_EQ(CharAt(69, 23), 0xBB);
    EXPECT_EQ(CharAt(69, 25), 0xBA);
    EXPECT_EQ(CharAt(60, 24), before[2 * (23 * 80 + 59)]) << "the inside right of the enclosing window is not cleared";
    EXPECT_EQ(AttrAt(71, 25), 0x08) << "the shadow on screen";
    // The shadow begins one row below the frame's top, on row 24, so row 23 keeps its attribute.
    EXPECT_EQ(AttrAt(71, 23), before[2 * (22 * 80 + 70) + 1]);
    crt::write("output");
    EXPECT_EQ(ScreenRow(12, 10, 15), "output");
    CloseWindow();
    EXPECT_EQ(Screen(), before);
    EXPECT_EQ(crt::currentWindow(), (crt::WindowRect{10, 12, 50, 25}));
    EXPECT_EQ(crt::whereX(), 3);
    EXPECT_EQ(crt::whereY(), 4);

    // Entirely off the screen: nothing drawn, and no cell outside touched.
    crt::window(1, 1, 80, 25);
    // OnScreen drops these cells one by one: (70, 30) would be offset 4778, behind the 4000 bytes
    // of the screen. The clrScr still empties the full-screen window, and CloseWindow brings its
    // contents back.
    OpenWindow(70, 30, 90, 40);
    EXPECT_EQ(crt::currentWindow(), (crt::WindowRect{1, 1, 80, 25}));
    CloseWindow();
    EXPECT_EQ(Screen(), before);
  });
}

TEST_F(TextWindowsTest, ButtonsReactToALeftClickAloneOnTheirCellsAndGoWithTheirWindow) {
  run([this] {
    StartTextScreen();
    // Needed before the mouse is read: until a reset has found the driver, ReadTextMouse reports
    // no movement and no buttons.
    TextMouseReset();
    crt::setTextAttr(0x1E);
    const uint32_t heap = rtl::memAvail();
    OpenWindow(2, 1, 78, 24);  // inside from screen column 3, row 2
    AddButton(65, 2, "Ende");
    EXPECT_EQ(heap - rtl::memAvail(), 4016u + 264u) << "a button record of 263 bytes";
    EXPECT_EQ(ScreenRow(3, 67, 72), " Ende ");
    // The halves of the attribute change places: 1Eh becomes E1h. AddButton sets the old colour
    // again afterwards.
    EXPECT_EQ(AttrAt(67, 3), 0xE1);
    EXPECT_EQ(AttrAt(73, 3), 0x1E);
    EXPECT_EQ(crt::textAttr(), 0x1E);
    struct Click {
      int column, row;  // in the window
      uint16_t buttons;
      bool counts;
    };
    // The button covers the caption and a blank on each side, columns 65 to 65 + 4 + 1 = 70, so 64
    // and 71 just miss it. The button state must be exactly 1: left and right together, 3, do not
    // count.
    const Click clicks[] = {
        {65, 2, 1, true}, {70, 2, 1, true}, {64, 2, 1, false}, {71, 2, 1, false},
        {66, 1, 1, false}, {66, 3, 1, false}, {66, 2, 3, false}, {66, 2, 2, false}, {66, 2, 0, false},
    };
    for (const Click& c : clicks) {
      point(c.column + 2, c.row + 1, c.buttons);
      EXPECT_EQ(ButtonClicked("Ende"), c.counts) << c.column << "," << c.row << " buttons " << c.buttons;
    }
    point(67, 3, 1);
    EXPECT_FALSE(ButtonClicked("ende")) << "captions compare with case";

    // Two buttons of one caption both react.
    AddButton(10, 5, "OK");
    AddButton(40, 9, "OK");
    point(13, 6, 1);
    EXPECT_TRUE(ButtonClicked("OK"));
    point(43, 10, 1);
    EXPECT_TRUE(ButtonClicked("OK"));

    // Buttons of an inner window are gone when it closes.
    point(1, 1, 0);
    const uint32_t outer = rtl::memAvail();
    OpenWindow(20, 3, 60, 13);  // inside from screen column 23, row 5
    AddButton(2, 2, "Inner");
    point(25, 6, 1);
    EXPECT_TRUE(ButtonClicked("Inner"));
    // CloseWindow first waits for all buttons to be released. The script does nothing here, so
    // with a button still held it would wait forever.
    point(1, 1, 0);
    CloseWindow();
    // The inner window remembered the second "OK" as the last button at its opening; CloseWindow
    // frees what follows it in the list and makes it the last one again.
    EXPECT_EQ(rtl::memAvail(), outer);
    point(23, 5, 1);  // the same screen cell, now in the outer window
    EXPECT_FALSE(ButtonClicked("Inner"));
    point(67, 3, 1);
    EXPECT_TRUE(ButtonClicked("Ende")) << "the outer window's buttons stay";
    // The outer window opened with no buttons: closing it empties the list.
    point(1, 1, 0);
    CloseWindow();
    EXPECT_TRUE(FirstButton.isNone());
    EXPECT_TRUE(LastButton.isNone());
    EXPECT_EQ(rtl::memAvail(), heap);
  });
}

TEST_F(TextWindowsTest, CenterInWindowAndTheMouseRelativeToTheWindow) {
  run([this] {
    StartTextScreen();
    TextMouseReset();
    crt::window(3, 2, 77, 23);  // 75 columns
    CenterInWindow(1, "123456789012345678901");
    // (77 - 3 + 2 - 21) / 2 = 27, and column 27 of a window that starts at 3 is screen column 29.
    EXPECT_EQ(ScreenRow(2, 29, 49), "123456789012345678901") << "column 27 of the window";
    crt::gotoXY(5, 7);
    CenterInWindow(1, std::string(75, 'w'));
    // For 75 characters the formula gives (76 - 75) / 2 = 0, no valid column, so the cursor is not
    // moved from (5, 7).
    EXPECT_EQ(CharAt(7, 8), 'w') << "as wide as the window: written where the cursor stood";
    EXPECT_EQ(CharAt(29, 2), '1') << "row 1 untouched";

    point(30, 10, 4);
    ReadTextMouse();
    // x = 232 is screen column 30, less the two columns left of the window.
    EXPECT_EQ(MouseColumn, 28);
    EXPECT_EQ(MouseRow, 9);
    EXPECT_EQ(MouseButtons, 4);
    LimitMouseToWindow();
    EXPECT_EQ(headless->devices().input.mouse.minX, 8 * 2 + 1);
    EXPECT_EQ(headless->devices().input.mouse.maxY, 8 * 22 + 1);
  });
}

}  // namespace
}  // namespace kv9::reader::charts::testing
