/*
 * Drives an emulated PC through its BIOS video interrupt, ports and video memory, then compares
 * the picture the host renders with expected sizes, colours and dots. Most tests follow one path:
 * Screen builds a machine with one adapter, int10 sets a mode, pixels or characters go in by BIOS
 * call or poke, and frame() turns the adapter state into RGB at a chosen time. Time matters where
 * text and cursor blink, so those tests count frames from the last mode set. The FrameRenderer
 * tests at the end check a renderer that keeps state between calls, with the stateless render() as
 * the reference.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "platform/bios/tests/video_bios_fixture.h"
#include "platform/host/frame_renderer.h"
#include "platform/host/render.h"
#include "platform/machine/vga.h"
#include "platform/machine/vga_timing.h"

namespace kv9::host {
namespace {

using pc::Registers;
using pc::VideoAdapter;
using pc::testing::VideoMachine;

class Screen : public VideoMachine {
 public:
  using VideoMachine::VideoMachine;
  // The adapter goes both to the machine and into adapter_, because render() is told which adapter
  // to draw and must get the one the machine was built with.
  explicit Screen(VideoAdapter a = VideoAdapter::Vga) : VideoMachine(a), adapter_(a) {}
  // A negative time stands for the machine's present moment, so tests that don't depend on
  // blinking can leave it out; 0 is still a valid time.
  Frame frame(pc::Nanos at = -1) {
    return render(vga(), hercules(), adapter_, at < 0 ? machine().now() : at);
  }
  // The start of frame n since the last mode set.
  pc::Nanos frameTime(int n) { return vga().timingAnchor + n * pc::vgaTiming(vga()).framePeriod(); }
  void poke(uint32_t linear, uint8_t v) { machine().memory().write8(linear, v); }
  // Scales the 6-bit DAC components to 8 bits in whole numbers, dropping the remainder: 32 becomes
  // 32 × 255 / 63 = 129. Red lands in the top byte and blue in the lowest, the layout Frame::pixel
  // is compared in.
  uint32_t dac(int i) {
    const auto s = [&](int c) { return static_cast<uint32_t>(vga().dac[static_cast<size_t>(3 * i + c)] * 255 / 63); };
    return s(0) << 16 | s(1) << 8 | s(2);
  }

 private:
  VideoAdapter adapter_;
};

struct SizeCase {
  VideoAdapter adapter;
  uint8_t mode;
  int width, height;
};

class RenderSizes : public ::testing::TestWithParam<SizeCase> {};

// The shape is checked by cross-multiplying, so 640 by 480 passes as well as 4 by 3 and no
// division rounds. The size check on rgb means three bytes a pixel with no padding at the row
// ends.
TEST_P(RenderSizes, EachModeAtItsOwnResolutionShownAtFourToThree) {
  const SizeCase c = GetParam();
  Screen s(c.adapter);
  s.int10(c.mode);
  const Frame f = s.frame();
  EXPECT_EQ(f.width, c.width);
  EXPECT_EQ(f.height, c.height);
  EXPECT_EQ(f.rgb.size(), static_cast<size_t>(c.width * c.height * 3));
  EXPECT_EQ(f.aspectWidth * 3, f.aspectHeight * 4);
}

// The mode number alone does not decide the size: mode 03h is 80 × 9 by 25 × 16 dots on the VGA,
// but 80 × 8 by 25 × 14 on the EGA. The 200-line modes are expected with 200 rows, not with
// doubled scan lines.
INSTANTIATE_TEST_SUITE_P(
    Modes, RenderSizes,
    ::testing::Values(SizeCase{VideoAdapter::Vga, 0x03, 720, 400}, SizeCase{VideoAdapter::Vga, 0x0D, 320, 200},
                      SizeCase{VideoAdapter::Vga, 0x0E, 640, 200}, SizeCase{VideoAdapter::Vga, 0x10, 640, 350},
                      SizeCase{VideoAdapter::Vga, 0x11, 640, 480}, SizeCase{VideoAdapter::Vga, 0x12, 640, 480},
                      SizeCase{VideoAdapter::Vga, 0x13, 320, 200}, SizeCase{VideoAdapter::Ega, 0x03, 640, 350},
                      SizeCase{VideoAdapter::Ega, 0x10, 640, 350}, SizeCase{VideoAdapter::Hercules, 0x07, 720, 350}));

struct DefaultColourCase {
  uint8_t mode, colour;
  uint32_t rgb;
};

class RenderDefaultColours : public ::testing::TestWithParam<DefaultColourCase> {};

TEST_P(RenderDefaultColours, AModeSetLoadsTheStandardColours) {
  const DefaultColourCase c = GetParam();
  Screen s;
  s.int10(c.mode);
  // AH = 0Ch writes one pixel in colour AL at column CX and row DX. No palette call comes between
  // the mode set and the frame, so the result rests on the defaults alone.
  s.int10(static_cast<uint16_t>(0x0C00 | c.colour), 0, 4, 4);
  EXPECT_EQ(s.frame().pixel(4, 4), c.rgb);
}

// Colour 6 is brown, AA5500, and not the AAAA00 that equal red and green would give. Mode 11h has
// two colours, so its colour 1 is white, where the same number in mode 12h is blue.
INSTANTIATE_TEST_SUITE_P(Modes, RenderDefaultColours,
                         ::testing::Values(DefaultColourCase{0x12, 0x01, 0x0000AA}, DefaultColourCase{0x12, 0x06, 0xAA5500},
                                           DefaultColourCase{0x12, 0x0F, 0xFFFFFF}, DefaultColourCase{0x10, 0x08, 0x555555},
                                           DefaultColourCase{0x0D, 0x06, 0xAA5500}, DefaultColourCase{0x0D, 0x0E, 0xFFFF55},
                                           DefaultColourCase{0x11, 0x01, 0xFFFFFF}, DefaultColourCase{0x13, 0x0F, 0xFFFFFF},
                                           DefaultColourCase{0x13, 0x1F, 0xFFFFFF}, DefaultColourCase{0x13, 0x04, 0xAA0000}));

TEST(RenderGraphics, ChainedPixelsShowTheirDacColourScaledToEightBits) {
  Screen s;
  s.int10(0x0013);
  // Port 3C8h picks the DAC entry, and three writes to 3C9h then load red, green and blue in that
  // order. 63, 32 and 1 scale to 255, 129 and 4, which gives FF8104.
  s.machine().out(0x3C8, 200);
  for (uint8_t v : {63, 32, 1}) s.machine().out(0x3C9, v);
  s.poke(0xA0000 + 57 * 320 + 123, 200);
  const Frame f = s.frame();
  EXPECT_EQ(f.pixel(123, 57), 0xFF8104u);
  // The neighbours to the right and below must stay black, which would fail if a pixel were drawn
  // doubled or the row length were wrong.
  EXPECT_EQ(f.pixel(124, 57), 0u);
  EXPECT_EQ(f.pixel(123, 58), 0u);
}

TEST(RenderGraphics, UnchainedPagesShowWhereTheCrtcStartAddressPoints) {
  Screen s;
  s.int10(0x0013);
  pc::Machine& m = s.machine();
  // Unchained: chain 4 off, odd/even off, byte addressing.
  m.out(0x3C4, 0x04);
  // Bit 3 is chain 4 and is cleared; bit 2 is set to turn odd/even addressing off. Reading the
  // register first keeps its other bits.
  m.out(0x3C5, static_cast<uint8_t>((m.in(0x3C5) & ~0x08) | 0x04));
  m.out(0x3D4, 0x14);
  // Clearing bit 6 of register 14h ends doubleword addressing, and setting bit 6 of 17h below
  // selects byte addressing. Both are needed for one step of the start address to mean one byte in
  // each plane, which is four pixels.
  m.out(0x3D5, m.in(0x3D5) & ~0x40);
  m.out(0x3D4, 0x17);
  m.out(0x3D5, m.in(0x3D5) | 0x40);
  // Four neighbouring pixels share one address, one in each plane: the map mask selects plane x &
  // 3 and the address counts x / 4. Pixel (317, 150) on page 1 goes to plane 1 at offset 16000 +
  // 12000 + 79 = 28079.
  const auto putPixelX = [&](int page, int x, int y, uint8_t colour) {
    // A word written to an index port puts its low byte in the index and its high byte in the data
    // port after it, so this sets register 2, the map mask.
    m.outWord(0x3C4, Registers::word(static_cast<uint8_t>(1 << (x & 3)), 0x02));
    s.poke(0xA0000 + static_cast<uint32_t>(page * 16000 + y * 80 + x / 4), colour);
  };
  putPixelX(1, 317, 150, 12);
  putPixelX(0, 2, 3, 14);
  Frame f = s.frame();
  EXPECT_EQ(f.pixel(2, 3), s.dac(14));
  // Page 1 is already drawn but the start address is still 0, so its pixel must not show yet.
  EXPECT_EQ(f.pixel(317, 150), 0u);
  // The start address is split over two registers: page 1 begins at 16000 = 3E80h, so 0Ch gets 3Eh
  // and 0Dh gets 80h.
  const auto showPage = [&](int page) {
    const int start = page * 16000;
    m.outWord(0x3D4, Registers::word(static_cast<uint8_t>(start >> 8), 0x0C));
    m.outWord(0x3D4, Registers::word(static_cast<uint8_t>(start & 0xFF), 0x0D));
  };
  showPage(1);
  f = s.frame();
  EXPECT_EQ(f.pixel(317, 150), s.dac(12));
  EXPECT_EQ(f.pixel(316, 150), 0u);
  EXPECT_EQ(f.pixel(2, 3), 0u);
}

TEST(RenderGraphics, PlanarColoursPassThePaletteRegistersAndPlaneEnable) {
  Screen s;
  s.int10(0x0012);
  s.int10(0x0C05, 0, 10, 20);  // colour 5 at (10, 20)
  s.int10(0x1000, 0x3F05);    // palette register 5 := 3Fh
  // The palette register's value is an index into the DAC, so the colour expected is that of entry
  // 3Fh, not of entry 5.
  EXPECT_EQ(s.frame().pixel(10, 20), s.dac(0x3F));
  // Colour 5 is 101b, and the mask 100b leaves 4 before the palette lookup. The expected entry is
  // read back from palette register 4, so the test does not depend on its default value.
  s.vga().attribute[pc::attr::kPlaneEnable] = 0x04;  // only plane 2: colour 4
  EXPECT_EQ(s.frame().pixel(10, 20), s.dac(s.vga().attribute[4]));
}

// Here the six palette bits are the colour itself, without a DAC: bits 0 to 2 add AAh to blue,
// green and red, and bits 3 to 5 add 55h in the same order. 14h has bits 2 and 4 set, so red is
// AAh and green 55h, which makes AA5500.
TEST(RenderGraphics, EgaPaletteValuesAreRgbRgbColours) {
  Screen s(VideoAdapter::Ega);
  s.int10(0x0010);
  s.int10(0x0C01, 0, 0, 0);
  s.int10(0x0C07, 0, 1, 0);
  s.int10(0x0C0F, 0, 2, 0);
  s.int10(0x1000, 0x1401);  // colour 1 := 14h, red with low-intensity green: brown
  const Frame f = s.frame();
  EXPECT_EQ(f.pixel(0, 0), 0xAA5500u);
  EXPECT_EQ(f.pixel(1, 0), 0xAAAAAAu);
  EXPECT_EQ(f.pixel(2, 0), 0xFFFFFFu);
  EXPECT_EQ(f.pixel(3, 0), 0x000000u);
}

// Puts a known font in place of the BIOS one before a test runs, so expected dots can be computed
// with glyphRow and the same first argument, 99.
class RenderText : public ::testing::Test {
 protected:
  Screen s;
  void SetUp() override {
    // The reader's way in: page 0, mode 3, its own 8 × 16 font.
    for (uint32_t i = 0; i < 4096; ++i)
      s.machine().memory().write8(0x20000 + i, pc::testing::glyphRow(99, static_cast<int>(i / 16), static_cast<int>(i % 16)));
    s.int10(0x0500);
    s.int10(0x0003);
    Registers r;
    // AX = 1110h loads a user font: BH = 10h is 16 bytes a character, BL = 0 the font block, CX
    // the number of characters. ES = 2000h is the segment of linear address 20000h, where the loop
    // above left 256 × 16 = 4096 bytes. The load must come after the mode set, which brings back
    // the BIOS font.
    r.ax = 0x1110;
    r.bx = 0x1000;
    r.cx = 256;
    r.es = 0x2000;
    s.int10(r);
  }
  // A cell takes two bytes, character then attribute, and a row 160: cell (5, 2) starts at 2 × (2
  // × 80 + 5) = 330.
  void cell(int col, int row, uint8_t ch, uint8_t attr) {
    s.poke(0xB8000 + 2 * static_cast<uint32_t>(row * 80 + col), ch);
    s.poke(0xB8000 + 2 * static_cast<uint32_t>(row * 80 + col) + 1, attr);
  }
  // True where cell (col, row) of the frame shows its foreground colour.
  static bool ink(const Frame& f, int col, int row, int dot, int line, uint32_t fg) {
    return f.pixel(col * 9 + dot, row * 16 + line) == fg;
  }
};

TEST_F(RenderText, CellsShowTheLoadedFontInNineDotCells) {
  cell(1, 0, 'A', 0x1E);
  cell(2, 0, 0xC4, 0x1E);
  const Frame f = s.frame(s.frameTime(0));
  // Attribute 1Eh is colour 14 on colour 1. The default palette registers send 14 to DAC entry 3Eh
  // and 1 to entry 01h, hence these indices.
  const uint32_t yellow = s.dac(0x3E), blue = s.dac(0x01);
  for (int line = 0; line < 16; ++line) {
    const uint8_t bits = pc::testing::glyphRow(99, 'A', line);
    for (int dot = 0; dot < 8; ++dot)
      ASSERT_EQ(f.pixel(9 + dot, line), (bits & (0x80 >> dot)) ? yellow : blue) << line << "," << dot;
  }
  EXPECT_EQ(f.pixel(9 + 8, 5), blue) << "no ninth dot for a letter";
  EXPECT_EQ(f.pixel(18 + 8, 5), yellow) << "the ninth dot repeats the eighth for line graphics";
  // The ninth dot copies the eighth line by line, so it stays background on this line and is not
  // lit down the whole cell.
  EXPECT_EQ(f.pixel(18 + 8, 4), blue);
}

TEST_F(RenderText, BitSevenBlinksOrBrightensTheBackground) {
  cell(0, 1, 0xDB, 0x9E);
  // With blinking on, 9Eh is blinking colour 14 on colour 1. With blinking off, bit 7 joins the
  // background and makes it colour 9, which the default palette sends to DAC entry 39h.
  const uint32_t yellow = s.dac(0x3E), blue = s.dac(0x01), brightBlue = s.dac(0x39);
  const auto inkDots = [&](const Frame& f, uint32_t fg) {
    int n = 0;
    for (int line = 0; line < 16; ++line)
      for (int dot = 0; dot < 9; ++dot) n += ink(f, 0, 1, dot, line, fg);
    return n;
  };
  const Frame shown = s.frame(s.frameTime(3));
  // Frame 3 falls in the visible part of the text blink and frame 19, sixteen frames later, in the
  // hidden part, where the cell shows its background alone.
  const Frame hidden = s.frame(s.frameTime(16 + 3));
  EXPECT_GT(inkDots(shown, yellow), 0);
  EXPECT_EQ(inkDots(hidden, yellow), 0);
  EXPECT_EQ(hidden.pixel(0, 16), blue);

  // AX = 1003h with BL = 0 switches blinking off. The next frame is taken at the same moment at
  // which the text was hidden before, so visible ink proves that the blinking has stopped.
  s.int10(0x1003, 0x0000);
  const Frame bright = s.frame(s.frameTime(16 + 3));
  EXPECT_EQ(inkDots(bright, yellow), inkDots(shown, yellow));
  EXPECT_GT(inkDots(bright, brightBlue), 0);
  EXPECT_EQ(inkDots(bright, blue), 0);
}

TEST_F(RenderText, TheCursorBlinksInItsCellOnItsScanLines) {
  cell(5, 2, ' ', 0x1E);
  // DH is the row and DL the column, so this puts the cursor in cell (5, 2). The cell holds a
  // blank, so yellow found there can come from the cursor alone.
  s.int10(0x0200, 0, 0, Registers::word(2, 5));
  const uint32_t yellow = s.dac(0x3E);
  const Frame on = s.frame(s.frameTime(1));
  // The cursor blinks faster than text: it is lit in frame 1 and gone by frame 9, while blinking
  // text still shows in frame 3 and is hidden in frame 19.
  const Frame off = s.frame(s.frameTime(9));
  EXPECT_TRUE(ink(on, 5, 2, 3, 13, yellow));
  EXPECT_TRUE(ink(on, 5, 2, 3, 14, yellow));
  EXPECT_FALSE(ink(on, 5, 2, 3, 12, yellow));
  EXPECT_FALSE(ink(off, 5, 2, 3, 13, yellow));
  // Bit 5 of CH hides the cursor. The frame is again frame 1, when a visible cursor would be lit.
  s.int10(0x0100, 0, 0x2000);
  EXPECT_FALSE(ink(s.frame(s.frameTime(1)), 5, 2, 3, 13, yellow));
}

TEST_F(RenderText, TextRowsReadTheScreenAsUtf8) {
  // A screen image copied straight into B800h, as a title screen is.
  std::vector<uint8_t> image(4000);
  for (size_t i = 0; i < image.size(); i += 2) {
    image[i] = ' ';
    image[i + 1] = 0x07;
  }
  // These are code page 437 bytes: 81h is ü, E1h is ß, and C9h, CDh, BBh are double box lines. The
  // literal is split after E1h because a hex escape swallows the hex digits that follow, and the
  // letter e is one.
  const std::string text = "Gr\x81\xE1" "e \xC9\xCD\xBB";
  for (size_t i = 0; i < text.size(); ++i) image[2 * (24 * 80 + i)] = static_cast<uint8_t>(text[i]);
  s.machine().memory().copyIn(0xB8000, image);
  const auto rows = textRows(s.vga(), s.hercules(), VideoAdapter::Vga);
  ASSERT_EQ(rows.size(), 25u);
  EXPECT_EQ(rows[0], std::string(80, ' '));
  // Nine characters and 71 blanks fill the 80 columns, though in UTF-8 the string takes 88 bytes;
  // the width counts characters, not bytes.
  const std::string expected = "Grüße ╔═╗" + std::string(71, ' ');
  EXPECT_EQ(rows[24], expected) << "trailing blanks kept";
  // A graphics mode has no character cells, so the result is no rows at all rather than 25 blank
  // ones.
  s.int10(0x0012);
  EXPECT_TRUE(textRows(s.vga(), s.hercules(), VideoAdapter::Vga).empty());
}

TEST(RenderHercules, GraphicsBanksInterleaveFourLines) {
  Screen s(VideoAdapter::Hercules);
  pc::Machine& m = s.machine();
  // 720 × 348 graphics programmed at the card's ports.
  const uint8_t table[12] = {0x35, 0x2D, 0x2E, 0x07, 0x5B, 0x02, 0x57, 0x57, 0x02, 0x03, 0x00, 0x00};
  // Bit 0 of port 3BFh has to be set before the graphics bit, 02h, of port 3B8h can take effect.
  // The display bit, 08h, waits until the CRTC is programmed and memory is cleared; together they
  // make the 0Ah written below.
  m.out(0x3BF, 0x01);
  m.out(0x3B8, 0x02);
  for (uint8_t i = 0; i < 12; ++i) {
    m.out(0x3B4, i);
    m.out(0x3B5, table[i]);
  }
  m.memory().fill(0xB0000, 0x8000, 0);
  m.out(0x3B8, 0x0A);
  struct Dot {
    int x, y;
  };
  // The four dots lie on lines with y % 4 = 0, 1, 3 and 2, one in each bank, and (719, 347) is the
  // last dot of the picture.
  for (const Dot d : {Dot{0, 0}, Dot{100, 5}, Dot{719, 347}, Dot{361, 2}}) {
    // Line y lies in bank y % 4, 8192 bytes apart, at 90 bytes for each group of four lines. Dot
    // (100, 5) is at 8192 + 90 + 12 = 8294, under bit 80h >> 4 = 08h.
    const uint32_t offset = 8192u * (d.y % 4) + 90u * (d.y / 4) + d.x / 8u;
    m.memory().write8(0xB0000 + offset, static_cast<uint8_t>(m.memory().read8(0xB0000 + offset) | (0x80 >> (d.x % 8))));
  }
  const Frame f = s.frame();
  ASSERT_EQ(f.width, 720);
  ASSERT_EQ(f.height, 348);
  for (const Dot d : {Dot{0, 0}, Dot{100, 5}, Dot{719, 347}, Dot{361, 2}}) EXPECT_NE(f.pixel(d.x, d.y), 0u);
  for (const Dot d : {Dot{101, 5}, Dot{100, 4}, Dot{100, 6}, Dot{1, 0}}) EXPECT_EQ(f.pixel(d.x, d.y), 0u);
  m.out(0x3B8, 0x02);  // display off
  EXPECT_EQ(s.frame().pixel(0, 0), 0u);
}

TEST(RenderHercules, TextUsesTheCardsGlyphsAndMonochromeAttributes) {
  Screen s(VideoAdapter::Hercules);
  s.int10(0x0E41);  // 'A' at the top left in attribute 07h
  // Moves the cursor to column 5 of row 0, where AH = 09h then writes its character with the
  // attribute in BL.
  s.int10(0x0200, 0, 0, 0x0005);
  s.int10(0x0942, 0x0070, 1);  // 'B' in reverse at column 5
  const Frame f = s.frame(s.hercules().timingAnchor);
  for (int line = 0; line < 14; ++line)
    for (int dot = 0; dot < 8; ++dot)
      ASSERT_EQ(f.pixel(dot, line) != 0, (pc::testing::glyphRow(14, 'A', line) & (0x80 >> dot)) != 0);
  const uint8_t bRow0 = pc::testing::glyphRow(14, 'B', 0);
  // Column 5 begins at dot 5 × 9 = 45, so this dot answers to bit 80h of the glyph's first row.
  // With attribute 70h a set bit comes out black.
  EXPECT_EQ(f.pixel(45, 0) == 0, (bRow0 & 0x80) != 0) << "reverse video: ink is dark";
  EXPECT_EQ(textRows(s.vga(), s.hercules(), VideoAdapter::Hercules)[0].substr(0, 6), "A    B");
}

TEST(FrameRendererTest, EveryFrameIsTheWholeRenderWhateverChanged) {
  Screen s;
  FrameRenderer renderer;
  int step = 0;
  Frame before;
  // The blocks written since the last render, as the frame hand-off marks them.
  auto shown = std::make_unique<pc::VgaState>();
  // Compares the state byte by byte with the copy taken at the last call and marks the block
  // around a byte that differs. The copy is then brought up to date, so the next call finds just
  // the later writes.
  const auto written = [&] {
    pc::VgaBlocks blocks;
    const auto* now = reinterpret_cast<const uint8_t*>(&s.vga());
    const auto* then = reinterpret_cast<const uint8_t*>(shown.get());
    for (size_t at = 0; at < sizeof(pc::VgaState); ++at) {
      if (now[at] != then[at]) blocks.mark(at / pc::VgaBlocks::kBlock);
    }
    *shown = s.vga();
    return blocks;
  };
  // Renders the same state with the kept renderer and from scratch, and compares the pictures. It
  // must be the sole caller of renderer.render in this test, since the frame number in the changes
  // is checked against step.
  const auto same = [&](const char* what) {
    ++step;
    const pc::VgaBlocks blocks = written();
    const Frame& quick = renderer.render(s.vga(), s.hercules(), VideoAdapter::Vga, s.machine().now(), &blocks);
    const Frame whole = render(s.vga(), s.hercules(), VideoAdapter::Vga, s.machine().now());
    ASSERT_EQ(quick.width, whole.width) << what;
    ASSERT_EQ(quick.height, whole.height) << what;
    EXPECT_TRUE(quick.rgb == whole.rgb) << "step " << step << ": " << what;
    // Every pixel that differs from the frame before lies in a span of a
    // row among the changes it names.
    const FrameChanges& changes = renderer.changes();
    EXPECT_EQ(changes.frame, static_cast<uint64_t>(step));
    // With all set, the whole picture counts as changed and no rows or spans need to be named, so
    // the checks below are skipped.
    if (!changes.all) {
      ASSERT_EQ(before.width, quick.width) << what;
      // Row i owns the spans from spanStart[i] up to spanStart[i + 1]; the extra entry closes the
      // last row.
      ASSERT_EQ(changes.spanStart.size(), changes.rows.size() + 1) << what;
      for (int y = 0; y < quick.height; ++y) {
        const auto row = std::ranges::find(changes.rows, y);
        for (int x = 0; x < quick.width; ++x) {
          if (quick.pixel(x, y) == before.pixel(x, y)) continue;
          ASSERT_TRUE(row != changes.rows.end()) << "step " << step << ": row " << y;
          const auto i = static_cast<size_t>(row - changes.rows.begin());
          const auto first = changes.spans.begin() + static_cast<ptrdiff_t>(changes.spanStart[i]);
          const auto last = changes.spans.begin() + static_cast<ptrdiff_t>(changes.spanStart[i + 1]);
          EXPECT_TRUE(std::any_of(first, last, [&](const FrameChanges::Span& s) { return s.from <= x && x < s.to; }))
              << "step " << step << ": pixel " << x << ", " << y;
        }
      }
    }
    // Takes a copy, since quick refers to a frame the renderer hands out and a later render may
    // change it.
    before = quick;
  };
  s.int10(0x13);
  same("mode 13h");
  s.poke(0xA0000 + 10 * 320 + 5, 40);
  s.poke(0xA0000 + 199 * 320 + 319, 41);
  same("two pixels");
  // Row 50 starts at offset 16000, a multiple of 32, so columns 31 and 32 sit on either side of a
  // 32-byte boundary; 0 and 319 are the row's ends.
  for (const int x : {0, 31, 32, 95, 200, 319}) s.poke(0xA0000 + 50 * 320 + static_cast<uint32_t>(x), 7);
  same("pixels on both sides of memory chunks in one row");
  // Changes the red of colour 40, which pixel (5, 10) uses: the picture changes although no pixel
  // memory does.
  s.vga().dac[3 * 40] = 63;
  same("a colour of the DAC");
  // In this mode one step of the start address is four pixels, so 80 steps are 320.
  s.vga().crtc[pc::crtc::kStartLow] = 80;  // one row further down
  same("the start address");
  // Page flips: the rows show other memory, compared with what they showed.
  s.poke(0xA0000 + 3 * 320 + 9, 45);
  s.vga().crtc[pc::crtc::kStartLow] = 0;
  same("flipped back, a pixel drawn meanwhile");
  s.poke(0xA0000 + 20 * 320 + 100, 46);
  s.vga().crtc[pc::crtc::kStartLow] = 80;
  same("flipped again, a pixel drawn meanwhile");
  s.vga().crtc[pc::crtc::kStartLow] = 80 + 40;
  same("moved by half a row");
  s.vga().crtc[pc::crtc::kStartHigh] = 0x3F;  // rows run past the end of the planes and wrap
  // The start is now 3FF0h, and four times that is FFC0h: the top row shows 64 pixels before it
  // wraps to offset 0. The two pixels poked next, at FFF8h and 0004h, are its columns 56 and 68.
  s.vga().crtc[pc::crtc::kStartLow] = 0xF0;
  same("the start near the end of memory");
  s.poke(0xA0000 + 0xFFF8, 43);
  s.poke(0xA0000 + 0x0004, 44);
  same("pixels on both sides of the wrap");
  s.vga().crtc[pc::crtc::kOffset] = 0;  // every row shows the same memory
  same("rows sharing memory");
  s.poke(0xA0000 + 80 * 4 + 7, 42);
  same("a pixel every row shows");
  // The frame grows from 320 × 200 to 640 × 480, so the renderer has to report everything as
  // changed, or the width check in same() fails.
  s.int10(0x12);
  same("mode 12h");
  s.poke(0xA0000 + 100 * 80 + 3, 0xFF);
  // One byte covers eight pixels with the leftmost in bit 7: 81h lights columns 56 and 63, and 18h
  // in the byte after it columns 67 and 68.
  s.poke(0xA0000 + 101 * 80 + 7, 0x81);
  s.poke(0xA0000 + 101 * 80 + 8, 0x18);
  same("planar pixels");
  s.int10(0x03);
  s.poke(0xB8000, 'A');
  same("text");
  s.int10(0x13);
  s.poke(0xA0000 + 1234, 9);
  same("mode 13h again");
}

// The marks are a promise by the caller: memory outside them is taken as unchanged, even when it
// isn't. Passing an empty set after a write shows that the renderer relies on it.
TEST(FrameRendererTest, MemoryInNoBlockMarkedWrittenIsNotLookedAt) {
  Screen s;
  FrameRenderer renderer;
  s.int10(0x13);
  const pc::VgaBlocks none;
  renderer.render(s.vga(), s.hercules(), VideoAdapter::Vga, s.machine().now(), &none);
  s.poke(0xA0000 + 10 * 320 + 5, 40);
  const Frame& unseen = renderer.render(s.vga(), s.hercules(), VideoAdapter::Vga, s.machine().now(), &none);
  EXPECT_EQ(unseen.pixel(5, 10), 0u);
  EXPECT_TRUE(renderer.changes().rows.empty());
  // Without the marks argument the renderer compares for itself, and finds the pixel at offset 10
  // × 320 + 5 in row 10 alone.
  const Frame& seen = renderer.render(s.vga(), s.hercules(), VideoAdapter::Vga, s.machine().now());
  EXPECT_NE(seen.pixel(5, 10), 0u) << "without marks every row is compared";
  EXPECT_EQ(renderer.changes().rows, std::vector<int>{10});
}

}  // namespace
}  // namespace kv9::host
