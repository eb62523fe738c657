/*
 * Checks where written text, cleared areas, attributes and the cursor end up, by looking at video
 * memory, the BIOS cursor and the caught host echo. The CrtWriteTest cases run twice, once
 * straight into video memory and once through the BIOS, and must give the same result; the others
 * run once on the fixture's start-up state. Window and cursor positions are 1-based, as in the
 * library's calls.
 */
#include <vector>

#include "platform/crt/tests/crt_fixture.h"
#include "platform/machine/vga.h"

namespace kv9::crt {
namespace {

using testing::CrtFixture;

// Writing behaves the same straight into video memory and through the BIOS.
class CrtWriteTest : public CrtFixture, public ::testing::WithParamInterface<bool> {
 protected:
  // The fixture's constructor has already started the library, so this choice is made after init()
  // and holds for the test.
  CrtWriteTest() { setDirectVideo(GetParam()); }
};

TEST_P(CrtWriteTest, WritesWrapAtTheRightEdgeAndScrollAtTheBottom) {
  window(11, 6, 20, 8);  // 10 × 3
  setTextAttr(0x1E);
  // 33 characters go into 30 cells: the T fills the last cell, the window scrolls once and the
  // digits are lost, leaving uvw on the bottom row.
  write("0123456789abcdefghijKLMNOPQRSTuvw");
  EXPECT_EQ(rowText(6, 11, 20), "abcdefghij");
  EXPECT_EQ(rowText(7, 11, 20), "KLMNOPQRST");
  EXPECT_EQ(rowText(8, 11, 20), "uvw       ");
  EXPECT_EQ(attrAt(20, 8), 0x1E) << "the new row is blank in the attribute";
  EXPECT_EQ(whereX(), 4);
  EXPECT_EQ(whereY(), 3);
  // Nothing outside the window moved.
  for (int row : {5, 9}) EXPECT_EQ(rowText(row, 10, 21), std::string(12, ' '));
  for (int row = 6; row <= 8; ++row) {
    EXPECT_EQ(charAt(10, row), ' ');
    EXPECT_EQ(attrAt(10, row), 0x07);
    EXPECT_EQ(charAt(21, row), ' ');
  }
}

TEST_P(CrtWriteTest, ControlCharactersMoveTheCursorWithinTheWindow) {
  window(5, 3, 14, 10);
  write("abc\rX");  // CR: back to the left edge
  write("\nY");     // LF: one row down, same column
  // Backspace only moves: from column 7 to 5, where Z is written. The Y in column 6 stays until
  // the next write puts ! over it.
  write("\b\bZ");   // BS: one column left each
  writeLn("!");
  write("\x07" "q");  // the bell shows nothing
  EXPECT_EQ(rowText(3, 5, 8), "Xbc ");
  EXPECT_EQ(rowText(4, 5, 8), "Z!  ");
  EXPECT_EQ(rowText(5, 5, 8), "q   ");
  EXPECT_EQ(whereX(), 2);
  EXPECT_EQ(whereY(), 3);
  // Only both ends are compared; the backspaces between them are not dropped by the echo but go
  // through the code page.
  EXPECT_EQ(echoed.substr(0, 6), "abcX\nY") << "CR echoes as nothing";
  EXPECT_EQ(echoed.substr(echoed.size() - 3), "!\nq") << "the bell echoes as nothing";
}

TEST_P(CrtWriteTest, ClearToEndOfRowUsesTheAttributeAndKeepsTheCursor) {
  window(3, 2, 12, 4);
  write("ABCDEFGHIJ");
  // Window column 4 is screen column 3 + 4 - 1 = 6, so columns 6 to 12 are cleared.
  gotoXY(4, 1);
  setTextAttr(0x4F);
  clrEol();
  EXPECT_EQ(rowText(2, 3, 13), "ABC        ");
  EXPECT_EQ(attrAt(5, 2), 0x07);
  for (int c = 6; c <= 12; ++c) EXPECT_EQ(attrAt(c, 2), 0x4F) << c;
  EXPECT_EQ(attrAt(13, 2), 0x07) << "the row ends at the window's edge";
  EXPECT_EQ(whereX(), 4);
  EXPECT_EQ(whereY(), 1);
}

TEST_P(CrtWriteTest, ClearScreenClearsTheWindowOnly) {
  write("outside");
  window(2, 2, 4, 3);
  setTextAttr(0x71);
  // Six characters fill the 3 × 2 window and scroll it, so clrScr() has text and a moved cursor to
  // undo.
  write("inside");
  clrScr();
  EXPECT_EQ(rowText(1, 1, 7), "outside");
  EXPECT_EQ(rowText(2, 2, 4), "   ");
  EXPECT_EQ(attrAt(4, 3), 0x71);
  EXPECT_EQ(attrAt(5, 3), 0x07);
  EXPECT_EQ(whereX(), 1);
  EXPECT_EQ(whereY(), 1);
}

INSTANTIATE_TEST_SUITE_P(DirectAndBios, CrtWriteTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Direct" : "Bios"; });

using CrtOutputTest = CrtFixture;

TEST_F(CrtOutputTest, TheCursorIsRelativeToTheWindow) {
  window(11, 6, 20, 8);
  EXPECT_EQ(whereX(), 1);
  EXPECT_EQ(whereY(), 1);
  gotoXY(3, 2);
  // The BIOS counts from 0: column 10 + 3 - 1 = 12 and row 5 + 2 - 1 = 6.
  const pc::BiosData::Cursor c = pc::BiosData(machine.memory()).cursor(0);
  EXPECT_EQ(c.column, 12);
  EXPECT_EQ(c.row, 6);
  EXPECT_EQ(whereX(), 3);
  EXPECT_EQ(whereY(), 2);
  for (auto [x, y] : std::vector<std::pair<int, int>>{{0, 1}, {11, 1}, {1, 4}, {-5, 2}}) {
    gotoXY(x, y);
    EXPECT_EQ(whereX(), 3) << x << "," << y << " lies outside the window";
    EXPECT_EQ(whereY(), 2);
  }
}

TEST_F(CrtOutputTest, InvalidWindowsLeaveTheWindowAsItWas) {
  window(5, 3, 60, 20);
  const WindowRect before = currentWindow();
  EXPECT_EQ(before, (WindowRect{5, 3, 60, 20}));
  const std::vector<WindowRect> invalid = {
      {0, 1, 10, 10}, {1, 0, 10, 10}, {6, 5, 5, 10}, {1, 6, 10, 5}, {1, 1, 81, 25}, {1, 1, 80, 26}, {90, 2, 95, 3},
  };
  for (const WindowRect& w : invalid) {
    window(w.left, w.top, w.right, w.bottom);
    EXPECT_EQ(currentWindow(), before) << w.left << "," << w.top << "-" << w.right << "," << w.bottom;
  }
  window(80, 25, 80, 25);
  EXPECT_EQ(currentWindow(), (WindowRect{80, 25, 80, 25})) << "one cell is a window";
}

TEST_F(CrtOutputTest, ColoursMakeTheAttribute) {
  textColor(kYellow);
  textBackground(kBlue);
  // Yellow is 14 in the low four bits and blue is 1 in bits 4 to 6.
  EXPECT_EQ(textAttr(), 0x1E);
  textColor(kLightRed | kBlink);
  // The blink bit arrives with the text colour and the blue background stays: 0x80 + 0x10 + 0x0C.
  EXPECT_EQ(textAttr(), 0x9C);
  textBackground(0xFF);  // only the three background bits count
  EXPECT_EQ(textAttr(), 0xFC);
}

TEST_F(CrtOutputTest, WritesAreEchoedToTheHostAsUtf8) {
  // The literal is split so that the e is not read as another digit of the hex escape.
  writeLn("Gr\x81\xE1" "e");
  EXPECT_EQ(echoed, "Grüße\n");
  EXPECT_EQ(rowText(1, 1, 5), "Gr\x81\xE1" "e");
}

TEST_F(CrtOutputTest, TheEchoKeepsTheScreensRowsApart) {
  // A full row wraps on the screen and on the terminal; text placed on
  // another row starts a new line; a message after the last row stands alone.
  write(std::string(85, 'x'));
  gotoXY(70, 25);
  write("ESC - Ende");
  // Still row 25, so the echo gets no line break and the text runs on.
  gotoXY(1, 25);
  write("   0 %");
  dos::endConsoleEchoLine();
  writeLn("Runtime error 2");
  EXPECT_EQ(echoed, std::string(80, 'x') + "\n" + std::string(5, 'x') + "\nESC - Ende   0 %\nRuntime error 2\n");
}

TEST_F(CrtOutputTest, TextModeResetsTheWindowAndRemembersTheMode) {
  EXPECT_EQ(startupMode(), kCo80);
  window(10, 10, 20, 20);
  setTextAttr(0x1E);
  write("x");
  textMode(kBw80);
  EXPECT_EQ(lastMode(), kBw80);
  EXPECT_EQ(currentWindow(), (WindowRect{1, 1, 80, 25}));
  EXPECT_EQ(textAttr(), 0x07) << "the normal attribute found at start-up";
  EXPECT_EQ(charAt(10, 10), ' ') << "the mode set cleared the screen";
  textMode(kCo40);
  EXPECT_EQ(lastMode(), kBw80) << "this adapter has no 40-column mode";
  EXPECT_EQ(startupMode(), kCo80);
}

TEST_F(CrtOutputTest, BiosRoutedWritesLandAsPixelsOnAGraphicsScreen) {
  pc::Registers r;
  r.ax = 0x0012;  // 640 × 480, 16 colours
  machine.interrupt(0x10, r);
  setDirectVideo(false);
  setTextAttr(kYellow);
  gotoXY(3, 2);
  write("A");
  // Colour 14 sets planes 1-3; the glyph is the BIOS's 8 × 16 one.
  const auto& planes = devices.block().vga.planes;
  for (int line = 0; line < 16; ++line) {
    const uint32_t offset = (16 + line) * 80u + 2;
    const uint8_t glyph = pc::testing::glyphRow(16, 'A', line);
    EXPECT_EQ(planes[0][offset], 0) << line;
    EXPECT_EQ(planes[1][offset], glyph) << line;
    EXPECT_EQ(planes[3][offset], glyph) << line;
  }
  EXPECT_EQ(whereX(), 4);
}

TEST_F(CrtOutputTest, TheBorderColourGoesToTheOverscanRegister) {
  setBorderColor(kRed);
  EXPECT_EQ(devices.block().vga.attribute[pc::attr::kOverscan], kRed);
}

}  // namespace
}  // namespace kv9::crt
