/*
 * Runs INT 10h calls on a test machine and checks what they leave behind in the returned
 * registers, the BIOS data area, the CRTC registers and the video planes. The text tests share a
 * fixture that reads characters from plane 0 and attributes from plane 1 directly, so a BIOS write
 * is checked without a BIOS read. They count on the machine starting in 80-column colour text with
 * page 0 shown. The graphics tests set their own mode first and read pixels back through function
 * 0Dh.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/bios/tests/video_bios_fixture.h"

namespace kv9::pc {
namespace {

using testing::VideoMachine;

class BiosText : public ::testing::Test {
 protected:
  VideoMachine m;
  // A page takes 1000h bytes, and cells lie two bytes apart in the plane: column 10 of row 3 is at
  // 2 × (3 × 80 + 10) = 500. The attribute has the same offset in plane 1.
  uint8_t ch(int col, int row, int page = 0) { return m.vga().planes[0][page * 0x1000 + 2 * (row * 80 + col)]; }
  uint8_t at(int col, int row, int page = 0) { return m.vga().planes[1][page * 0x1000 + 2 * (row * 80 + col)]; }
  // The CRTC splits a word over two neighbouring registers, high half first, so the index of the
  // high half finds both.
  uint16_t crtcWord(uint8_t high) { return static_cast<uint16_t>(m.vga().crtc[high] << 8 | m.vga().crtc[high + 1]); }
  void cursorTo(int col, int row, int page = 0) {
    m.int10(0x0200, static_cast<uint16_t>(page << 8), 0, static_cast<uint16_t>(row << 8 | col));
  }
  void type(const std::string& s) {
    // The cast to uint8_t keeps a character above 7Fh from sign-extending into AH and changing the
    // function number.
    for (const char c : s) m.int10(static_cast<uint16_t>(0x0E00 | static_cast<uint8_t>(c)), 0x0007);
  }
};

TEST_F(BiosText, CursorShapeHidesAndComesBackAsSaved) {
  const Registers shape = m.int10(0x0300);
  EXPECT_EQ(shape.cx, 0x0607);
  EXPECT_EQ(m.vga().crtc[crtc::kCursorStart], 0x0D) << "eight-line shapes scaled to 16-line cells";
  EXPECT_EQ(m.vga().crtc[crtc::kCursorEnd], 0x0E);
  // Bit 5 of the start line hides the cursor. The end line stays, and the whole shape comes back
  // from the value saved above.
  m.int10(0x0100, 0, Registers::word(0x20, shape.cl()));
  EXPECT_TRUE(m.vga().crtc[crtc::kCursorStart] & 0x20);
  EXPECT_EQ(m.int10(0x0300).ch(), 0x20);
  m.int10(0x0100, 0, shape.cx);
  EXPECT_EQ(m.vga().crtc[crtc::kCursorStart], 0x0D);
  EXPECT_EQ(m.int10(0x0300).cx, 0x0607);
}

TEST_F(BiosText, CursorPositionsArePerPageAndThePageMovesTheDisplay) {
  cursorTo(10, 3);
  cursorTo(70, 20, 1);
  // Placing the cursor of page 1 while page 0 is shown must not move the hardware cursor.
  EXPECT_EQ(crtcWord(crtc::kCursorHigh), 3 * 80 + 10);
  const Registers p1 = m.int10(0x0300, 0x0100);
  EXPECT_EQ(p1.dh(), 20);
  EXPECT_EQ(p1.dl(), 70);
  m.int10(0x0501);
  EXPECT_EQ(m.bios().byte(bda::kActivePage), 1);
  EXPECT_EQ(m.bios().word(bda::kPageStart), 0x1000);
  // The CRTC counts character cells, not bytes, so the page at byte 1000h starts at 0800h.
  EXPECT_EQ(crtcWord(crtc::kStartHigh), 0x0800);
  EXPECT_EQ(crtcWord(crtc::kCursorHigh), 0x0800 + 20 * 80 + 70);
  m.int10(0x0509);  // no such page: nothing changes
  EXPECT_EQ(m.bios().byte(bda::kActivePage), 1);
  m.int10(0x0500);
  EXPECT_EQ(crtcWord(crtc::kStartHigh), 0);
}

TEST_F(BiosText, WriteAndReadCharactersAtTheCursor) {
  cursorTo(78, 0);
  m.int10(0x0941, 0x001E, 3);  // three 'A' in 1Eh, running on into row 1
  EXPECT_EQ(ch(78, 0), 'A');
  EXPECT_EQ(at(79, 0), 0x1E);
  EXPECT_EQ(ch(0, 1), 'A');
  EXPECT_EQ(ch(1, 1), ' ');
  // Function 0Ah must ignore the 70h in BL: the cell keeps the 1Eh written before.
  m.int10(0x0A42, 0x0070, 1);  // character only
  EXPECT_EQ(ch(78, 0), 'B');
  EXPECT_EQ(at(78, 0), 0x1E);
  const Registers r = m.int10(0x0800);
  EXPECT_EQ(r.al(), 'B');
  EXPECT_EQ(r.ah(), 0x1E);
  EXPECT_EQ(m.int10(0x0300).dl(), 78) << "the cursor stays";
}

TEST_F(BiosText, ScrollMovesAWindowAndBlanksWithTheAttribute) {
  for (int row = 0; row < 25; ++row) {
    cursorTo(0, row);
    // Filling a row with its own last digit lets a character tell which row it came from after a
    // scroll.
    m.int10(static_cast<uint16_t>(0x0930 + row % 10), 0x0007, 80);
  }
  m.int10(0x0602, 0x1F00, Registers::word(5, 10), Registers::word(9, 20));  // rows 5-9, columns 10-20, up 2
  // Two rows up, row 5 shows the old row 7 and row 7 the old row 9, which leaves rows 8 and 9
  // blank.
  EXPECT_EQ(ch(10, 5), '7');
  EXPECT_EQ(ch(20, 7), '9');
  EXPECT_EQ(ch(21, 5), '5') << "outside the window";
  EXPECT_EQ(ch(15, 8), ' ');
  EXPECT_EQ(at(15, 9), 0x1F);
  m.int10(0x0701, 0x2000, Registers::word(0, 0), Registers::word(24, 79));  // whole screen down 1
  EXPECT_EQ(ch(0, 1), '0');
  EXPECT_EQ(at(40, 0), 0x20);
  m.int10(0x0600, 0x0700, 0, Registers::word(30, 90));  // AL = 0 clears; the corner is clamped
  EXPECT_EQ(ch(79, 24), ' ');
  EXPECT_EQ(at(79, 24), 0x07);
}

TEST_F(BiosText, TeletypeHandlesControlCharactersWrapsAndScrolls) {
  // Backspace moves the cursor without erasing, so 'c' overwrites 'b'. After CR and LF, "xy"
  // leaves the cursor at row 1, column 2.
  type("ab\bc\r\nxy");
  EXPECT_EQ(ch(0, 0), 'a');
  EXPECT_EQ(ch(1, 0), 'c');
  EXPECT_EQ(ch(0, 1), 'x');
  EXPECT_EQ(m.int10(0x0300).dx, Registers::word(1, 2));
  m.int10(0x0100 | 0x07);  // the bell shows nothing
  cursorTo(79, 24);
  // 'Z' fills the last column and wraps to column 0 of the bottom row, so this is the attribute
  // that the scrolled-in row must take.
  m.vga().planes[1][2 * (24 * 80)] = 0x4E;
  type("Z!");
  EXPECT_EQ(ch(79, 23), 'Z') << "the screen scrolled up one row";
  EXPECT_EQ(ch(0, 24), '!');
  EXPECT_EQ(ch(0, 0), 'x');
  EXPECT_EQ(at(5, 24), 0x4E) << "the new row takes the attribute at the wrapped cursor";
  EXPECT_EQ(m.int10(0x0300).dx, Registers::word(24, 1));
}

TEST(BiosGraphicsText, TeletypeOnAGraphicsScreenDrawsTheGlyphAsPixels) {
  VideoMachine m;
  m.int10(0x0012);
  m.int10(0x0200, 0, 0, Registers::word(2, 3));
  m.int10(0x0E41, 0x000E);  // 'A' in yellow
  for (int row = 0; row < 16; ++row) {
    const uint8_t bits = testing::glyphRow(16, 'A', row);
    for (int dot = 0; dot < 8; ++dot) {
      // Cell column 3, row 2 starts at pixel x = 3 × 8 = 24, y = 2 × 16 = 32.
      const Registers px = m.int10(0x0D00, 0, static_cast<uint16_t>(24 + dot), static_cast<uint16_t>(32 + row));
      ASSERT_EQ(px.al(), (bits & (0x80 >> dot)) ? 0x0E : 0x00) << "row " << row << " dot " << dot;
    }
  }
  EXPECT_EQ(m.int10(0x0300).dx, Registers::word(2, 4));
}

struct PixelCase {
  uint8_t mode;
  uint16_t x, y;
  uint8_t colour;
};

class BiosPixels : public ::testing::TestWithParam<PixelCase> {};

TEST_P(BiosPixels, WriteReadAndExclusiveOr) {
  const PixelCase c = GetParam();
  VideoMachine m;
  m.int10(c.mode);
  m.int10(static_cast<uint16_t>(0x0C00 | c.colour), 0, c.x, c.y);
  EXPECT_EQ(m.int10(0x0D00, 0, c.x, c.y).al(), c.colour);
  // The neighbour shares a byte with the pixel in the planar modes, so this catches a write that
  // touches more than its own bit.
  EXPECT_EQ(m.int10(0x0D00, 0, static_cast<uint16_t>(c.x ^ 1), c.y).al(), 0);
  if (c.mode == 0x13) {
    // In mode 13h, 199 × 320 + 319 = 63999 falls in plane 3 at offset 63996.
    const uint32_t offset = c.y * 320u + c.x;
    EXPECT_EQ(m.vga().planes[offset & 3][offset & ~3u], c.colour);
  } else {
    // Bit 7 asks for exclusive-or in the planar modes: 0Ah becomes 0Ah ^ 03h = 09h.
    m.int10(static_cast<uint16_t>(0x0C80 | 0x03), 0, c.x, c.y);
    EXPECT_EQ(m.int10(0x0D00, 0, c.x, c.y).al(), c.colour ^ 0x03);
  }
  m.int10(0x0C0F, 0, 9999, c.y);  // off the screen: ignored
}

// The points lie on screen edges, where a wrong width or height shows up. C8h has bit 7 set to
// prove that mode 13h takes it as part of the colour and not as exclusive-or.
INSTANTIATE_TEST_SUITE_P(Modes, BiosPixels,
                         ::testing::Values(PixelCase{0x12, 639, 479, 0x0A}, PixelCase{0x10, 100, 349, 0x05},
                                           PixelCase{0x0D, 319, 0, 0x0C}, PixelCase{0x13, 319, 199, 0xC8}));

}  // namespace
}  // namespace kv9::pc
