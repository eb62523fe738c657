// The viewer's paths on the three adapters, with fixture pictures.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "reader/pictures/tests/pcx_viewer_fixture.h"

namespace kv9::reader::testing {
namespace {

using pc::VideoAdapter;

// Indexed by CRTC register number, 0 to 11; ExpectHerculesGraphics compares the card's registers
// with it one by one.
constexpr uint8_t kHerculesRegisters[12] = {0x35, 0x2D, 0x2E, 0x07, 0x5B, 0x02, 0x57, 0x57, 0x02, 0x03, 0x00, 0x00};

// Header colours chosen at the EGA's thresholds (15, 96, 176), with the
// palette register value each must give (rgbRGB).
struct EgaColour {
  // Each channel adds its own bits to the code: nothing below 15, the low-intensity bit from 15,
  // the high-intensity bit from 96, and both from 176. For {15, 96, 176} that is 20h for red, 02h
  // for green and 08h + 01h for blue, together 2Bh.
  uint8_t red, green, blue, code;
};
constexpr EgaColour kEgaColours[16] = {
    {0, 0, 0, 0x00},      {14, 14, 14, 0x00},   {15, 0, 0, 0x20},     {0, 15, 0, 0x10},
    {0, 0, 15, 0x08},     {95, 95, 95, 0x38},   {96, 0, 0, 0x04},     {0, 96, 0, 0x02},
    {0, 0, 96, 0x01},     {175, 175, 175, 0x07}, {176, 0, 0, 0x24},   {0, 176, 0, 0x12},
    {0, 0, 176, 0x09},    {255, 255, 255, 0x3F}, {15, 96, 176, 0x2B}, {176, 96, 15, 0x2E},
};

// Each line holds all 16 colours, moved by one against the line before, so a picture shifted by a
// row or a column does not match.
FixturePicture Colourful16() {
  FixturePicture p = Picture16(16, 3, [](int x, int line) { return (x + line) % 16; });
  for (int i = 0; i < 16; ++i) p.setColour(i, kEgaColours[i].red, kEgaColours[i].green, kEgaColours[i].blue);
  return p;
}

FixturePicture Colourful256() {
  // Every pixel has its own value, from 0 to 7 × 30 + 2 = 212, because the line number stays below
  // the step of 30.
  FixturePicture p = Picture256(8, 3, [](int x, int line) { return x * 30 + line; });
  for (int i = 0; i < 256; ++i) {
    // The three channels follow different curves so that swapped channels show up. Entry 200 is
    // (200, 55, 100), which the DAC must hold as (50, 13, 25).
    p.palette[3u * i] = static_cast<uint8_t>(i);
    p.palette[3u * i + 1] = static_cast<uint8_t>(255 - i);
    p.palette[3u * i + 2] = static_cast<uint8_t>(i / 2);
  }
  return p;
}

void ExpectHerculesGraphics(ViewerPc& pc) {
  const auto& h = pc.devices().hercules;
  EXPECT_EQ(h.modeControl, 0x0A);
  EXPECT_EQ(h.configuration, 0x01);
  for (int i = 0; i < 12; ++i) EXPECT_EQ(h.crtc[static_cast<size_t>(i)], kHerculesRegisters[i]) << "register " << i;
  // The mode control port cannot be read back on the real card, so the BIOS data area keeps a copy
  // at 40h:65h; it must agree with the value checked above.
  EXPECT_EQ(pc.biosByte(0x65), 0x0A);
}

struct PathCase {
  const char* name;
  VideoAdapter adapter;
  std::function<FixturePicture()> picture;
  // Runs on the same machine after the viewer has returned, so it relies on video memory and
  // registers being left as the picture was shown.
  std::function<void(ViewerPc&)> check;
};

TEST(PcxViewerPaths, EachPathShowsItsPictureInItsModeAndTakesOneKey) {
  const PathCase cases[] = {
      {"16 colours on VGA", VideoAdapter::Vga, Colourful16,
       [](ViewerPc& pc) {
         EXPECT_EQ(pc.biosByte(0x49), 0x12);
         for (int x = 0; x < 16; ++x) {
           EXPECT_EQ(pc.planarPixel(x, 0), 0) << "row 0 keeps colour 0";
           for (int line = 0; line < 3; ++line) EXPECT_EQ(pc.planarPixel(x, line + 1), (x + line) % 16);
         }
         const auto& vga = pc.devices().vga;
         for (int i = 0; i < 16; ++i) {
           // The VGA path is checked through both stages, colour to attribute register to DAC
           // entry, so the test does not depend on which DAC entries the registers select.
           const size_t dac = 3u * vga.attribute[static_cast<size_t>(i)];
           EXPECT_EQ(vga.dac[dac], kEgaColours[i].red >> 2) << "colour " << i;
           EXPECT_EQ(vga.dac[dac + 1], kEgaColours[i].green >> 2) << "colour " << i;
           EXPECT_EQ(vga.dac[dac + 2], kEgaColours[i].blue >> 2) << "colour " << i;
         }
         // Sequencer register 2 is the map mask. Left on a single plane, it would make later
         // drawing reach that plane alone.
         EXPECT_EQ(vga.sequencer[2] & 0x0F, 0x0F) << "all planes enabled again";
       }},
      {"16 colours on EGA", VideoAdapter::Ega, Colourful16,
       [](ViewerPc& pc) {
         EXPECT_EQ(pc.biosByte(0x49), 0x10);
         for (int x = 0; x < 16; ++x)
           for (int line = 0; line < 3; ++line) EXPECT_EQ(pc.planarPixel(x, line + 1), (x + line) % 16);
         // The EGA has no DAC: the attribute register itself holds the 6-bit colour, so it is
         // compared with the threshold code.
         for (int i = 0; i < 16; ++i)
           EXPECT_EQ(pc.devices().vga.attribute[static_cast<size_t>(i)], kEgaColours[i].code) << "colour " << i;
       }},
      {"256 colours on VGA", VideoAdapter::Vga, Colourful256,
       [](ViewerPc& pc) {
         EXPECT_EQ(pc.biosByte(0x49), 0x13);
         for (int x = 0; x < 8; ++x)
           for (int line = 0; line < 3; ++line) EXPECT_EQ(pc.chainedPixel(x, line), x * 30 + line);
         const auto& dac = pc.devices().vga.dac;
         for (int i = 0; i < 256; ++i) {
           ASSERT_EQ(dac[3u * i], i >> 2) << "entry " << i;
           ASSERT_EQ(dac[3u * i + 1], (255 - i) >> 2) << "entry " << i;
           ASSERT_EQ(dac[3u * i + 2], (i / 2) >> 2) << "entry " << i;
         }
       }},
      {"256 colours on Hercules", VideoAdapter::Hercules,
       [] {
         // White, black, then mid grey; the third line (white) is not decoded.
         FixturePicture p = Picture256(400, 3, [](int x, int line) { return line == 2 || x < 100 ? 1 : x < 200 ? 0 : 2; });
         // Offsets 3 to 5 are entry 1 and 6 to 8 are entry 2, so value 1 is white and value 2 is
         // mid grey, while entry 0 is not touched.
         for (int c = 0; c < 3; ++c) {
           p.palette[3 + static_cast<size_t>(c)] = 255;
           p.palette[6 + static_cast<size_t>(c)] = 128;
         }
         return p;
       },
       [](ViewerPc& pc) {
         ExpectHerculesGraphics(pc);
         int grey = 0;
         for (int row = 1; row <= 2; ++row) {
           EXPECT_FALSE(pc.herculesDot(0, row)) << "byte position 1 is column 1";
           for (int x = 1; x <= 100; ++x) ASSERT_TRUE(pc.herculesDot(x, row)) << x << "," << row;
           for (int x = 101; x <= 200; ++x) ASSERT_FALSE(pc.herculesDot(x, row)) << x << "," << row;
           // Grey is dithered, so single dots are not predicted, just counted: 200 columns in each
           // of two rows give the 400 dots used as divisor below. The tolerance accepts 170 to 233
           // lit dots.
           for (int x = 201; x <= 400; ++x) grey += pc.herculesDot(x, row);
         }
         // Grey 127 against white 252: about half of its dots are lit.
         EXPECT_NEAR(grey / 400.0, 127.0 / 252.0, 0.08);
         // Row 3 is where the undecoded white third line would appear, and row 0 lies above the
         // picture.
         for (int x = 0; x <= 400; ++x) {
           ASSERT_FALSE(pc.herculesDot(x, 0)) << x;
           ASSERT_FALSE(pc.herculesDot(x, 3)) << x;
         }
       }},
      {"16 colours on Hercules", VideoAdapter::Hercules,
       [] {
         // Colour 5 (planes 0 and 2) is white; 4 and 1 (one of those planes each) are black.
         FixturePicture p = Picture16(16, 2, [](int x, int) { return x < 4 ? 5 : x < 8 ? 4 : x < 12 ? 1 : 5; });
         p.setColour(5, 255, 255, 255);
         return p;
       },
       [](ViewerPc& pc) {
         ExpectHerculesGraphics(pc);
         // Covers the 8 empty columns on the left, the 16 picture columns and 8 more behind them,
         // so drawing beyond either side is noticed.
         for (int x = 0; x < 32; ++x) {
           EXPECT_FALSE(pc.herculesDot(x, 1)) << "line 1 goes to row 2";
           EXPECT_FALSE(pc.herculesDot(x, 4)) << x;
           for (int row = 2; row <= 3; ++row) {
             const int p = x - 8;  // picture pixel p is in column p + 8
             // Pixels 0 to 3 and 12 to 15 have colour 5, so columns 8 to 11 and 20 to 23 are lit.
             const bool white = p >= 0 && p < 16 && (p < 4 || p >= 12);
             EXPECT_EQ(pc.herculesDot(x, row), white) << x << "," << row;
           }
         }
       }},
  };
  for (const PathCase& c : cases) {
    SCOPED_TRACE(c.name);
    ViewerPc pc(c.adapter);
    // The picture is built when its case runs, and a fresh machine per case keeps registers and
    // memory from carrying over.
    const ViewOutcome out = pc.view(c.picture());
    EXPECT_EQ(out.run.error, "");
    EXPECT_EQ(out.run.exitCode, 0);
    EXPECT_TRUE(out.returned);
    EXPECT_EQ(out.nextKey & 0xFF, 'b') << "the viewer waited for a key and took exactly one";
    EXPECT_TRUE(out.heapRestored);
    EXPECT_EQ(out.echoed, "");
    c.check(pc);
  }
}

// The loops cut Ymax − Ymin to the screen: every case paints rows first …
// last and leaves the rows around them empty.
struct ClampCase {
  const char* name;
  VideoAdapter adapter;
  bool colours256;
  uint16_t ymin, ymax;
  int dataLines;
  // Screen rows, both inclusive, that must hold paint.
  int first, last;
};

TEST(PcxViewerPaths, TheHeightIsCutToTheScreen) {
  // Ymin acts differently on the two 256-colour paths. On the VGA it is also the first row, so 10
  // to 109 paints rows 10 to 99: the end is Ymax − Ymin = 99. On the Hercules card it merely
  // shortens the count, so 100 to 150 paints 50 rows, starting at row 1 as usual.
  const ClampCase cases[] = {
      {"640×480 on VGA: the last line is left out", VideoAdapter::Vga, false, 0, 479, 480, 1, 479},
      {"640×480 on EGA: 350 lines", VideoAdapter::Ega, false, 0, 479, 480, 1, 350},
      {"256 colours, too tall: 201 lines", VideoAdapter::Vga, true, 0, 249, 250, 0, 200},
      {"256 colours from Ymin 10: lines 10 to Ymax − Ymin", VideoAdapter::Vga, true, 10, 109, 100, 10, 99},
      {"16 colours on Hercules: 348 lines from row 2", VideoAdapter::Hercules, false, 0, 400, 400, 2, 349},
      {"256 colours on Hercules: 348 lines from row 1", VideoAdapter::Hercules, true, 0, 399, 400, 1, 348},
      {"256 colours on Hercules from Ymin 100: Ymax − Ymin lines", VideoAdapter::Hercules, true, 100, 150, 150, 1, 50},
  };
  for (const ClampCase& c : cases) {
    SCOPED_TRACE(c.name);
    // One nonzero pixel value throughout means that each painted row is recognisable, whichever
    // data line landed on it.
    FixturePicture p = c.colours256 ? Picture256(8, c.dataLines, [](int, int) { return 7; })
                                    : Picture16(8, c.dataLines, [](int, int) { return 15; });
    p.ymin = c.ymin;
    p.ymax = c.ymax;
    if (c.colours256) {
      // Bytes 21 to 23 are entry 7, the value of all pixels. It has to be white so that its dots
      // are lit on the Hercules card.
      p.palette[21] = p.palette[22] = p.palette[23] = 255;
    } else {
      p.setColour(15, 255, 255, 255);
    }
    ViewerPc pc(c.adapter);
    const ViewOutcome out = pc.view(p);
    ASSERT_EQ(out.run.exitCode, 0);
    // A row counts as painted when at least one of the picture's 8 pixels is set. On the Hercules
    // card the picture starts at column 1 with 256 colours and at column 8 with 16.
    const auto painted = [&](int row) {
      bool any = false;
      for (int x = 0; x < 8; ++x) {
        if (c.adapter == VideoAdapter::Hercules) any |= pc.herculesDot(x + (c.colours256 ? 1 : 8), row);
        else if (c.colours256) any |= pc.chainedPixel(x, row) != 0;
        else any |= pc.planarPixel(x, row) != 0;
      }
      return any;
    };
    for (int row = c.first; row <= c.last; ++row) ASSERT_TRUE(painted(row)) << "row " << row;
    // A picture that starts on row 0 has no row above it to test.
    if (c.first > 0) {
      EXPECT_FALSE(painted(c.first - 1));
    }
    EXPECT_FALSE(painted(c.last + 1));
  }
}

// Packets written by hand: runs that go past the end of the line, and the
// count byte C0h, which writes nothing and swallows its value byte.
TEST(PcxViewerPaths, RunsPastTheLineEndGoOnIntoVideoMemory) {
  FixturePicture p;
  p.bytesPerLine = 80;
  // Makes the viewer draw two lines, one for each fill value of the loop below.
  p.ymax = 2;
  for (uint8_t fill : {0x01, 0x22}) {
    // Plane 0: 76 bytes, then a run of 5: the fifth byte lands on the next row.
    p.data.insert(p.data.end(), {0xFF, fill, 0xCD, fill, 0xC5, 0xAA});
    // Plane 1: C0h 55h writes nothing; then 80 zeros. Planes 2 and 3: zeros.
    p.data.insert(p.data.end(), {0xC0, 0x55, 0xFF, 0x00, 0xD1, 0x00});
    for (int k = 2; k < 4; ++k) p.data.insert(p.data.end(), {0xFF, 0x00, 0xD1, 0x00});
  }
  ViewerPc pc(VideoAdapter::Vga);
  ASSERT_EQ(pc.view(p).run.exitCode, 0);
  const auto& planes = pc.devices().vga.planes;
  EXPECT_EQ(planes[0][80 + 75], 0x01);
  EXPECT_EQ(planes[0][80 + 76], 0xAA);
  EXPECT_EQ(planes[0][80 + 79], 0xAA);
  EXPECT_EQ(planes[0][160], 0x22) << "the next line overwrote the run's extra byte";
  EXPECT_EQ(planes[0][160 + 76], 0xAA);
  EXPECT_EQ(planes[0][240], 0xAA) << "after the last line the extra byte stays";
  EXPECT_EQ(planes[0][241], 0x00);
  // Offsets 80 to 239 are the two picture rows of plane 1.
  for (int at = 80; at < 240; ++at) ASSERT_EQ(planes[1][static_cast<size_t>(at)], 0) << at;

  // The same on the linear path: a run of 6 on a line of 4.
  FixturePicture q = Picture256(4, 2, [](int x, int line) { return 1 + x + 4 * line; });
  // C6h writes 9 six times, two more than the line holds. The next line still starts at its own
  // first pixel with 05h: the surplus is not counted against it. Bytes below C0h stand for
  // themselves.
  q.data.assign({0xC6, 0x09, 0x05, 0x06, 0x07, 0x08});
  ViewerPc linear(VideoAdapter::Vga);
  ASSERT_EQ(linear.view(q).run.exitCode, 0);
  // Columns 4 and 5 hold the surplus of the run; the second line is on another row and leaves them
  // alone.
  for (int x = 0; x < 6; ++x) EXPECT_EQ(linear.chainedPixel(x, 0), 9) << x;
  for (int x = 0; x < 4; ++x) EXPECT_EQ(linear.chainedPixel(x, 1), 5 + x) << x;
}

// Past the end of the file the read buffer repeats; when it holds only
// count-0 runs no line would ever finish. The viewer shows what came before.
TEST(PcxViewerPaths, DataEndingInCountZeroRunsEndsTheDecoding) {
  struct Case {
    const char* name;
    VideoAdapter adapter;
    bool colours256;
  };
  const Case cases[] = {
      {"VGA 16 colours", VideoAdapter::Vga, false},
      {"VGA 256 colours", VideoAdapter::Vga, true},
      {"Hercules 16 colours", VideoAdapter::Hercules, false},
      {"Hercules 256 colours", VideoAdapter::Hercules, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FixturePicture p = c.colours256 ? Picture256(8, 1, [](int, int) { return 0xFF; })
                                    : Picture16(16, 1, [](int, int) { return 15; });
    // Asks for far more lines than the single one with data, so the decoder has to go on into the
    // runs.
    p.ymax = 40;
    p.palette.clear();  // the count-0 runs go on to the end of the file
    // Each C0h takes the following C0h as its value byte and writes nothing, so the 5000 bytes add
    // no pixel to a line.
    p.data.insert(p.data.end(), 5000, 0xC0);
    p.setColour(15, 255, 255, 255);
    ViewerPc pc(c.adapter);
    const ViewOutcome out = pc.view(p);
    EXPECT_EQ(out.run.exitCode, 0);
    EXPECT_EQ(out.nextKey & 0xFF, 'b');
    EXPECT_TRUE(out.heapRestored);
    // The Hercules cases check just that the viewer ends, takes its one key and gives its memory
    // back.
    if (c.adapter == VideoAdapter::Vga) {
      if (c.colours256) EXPECT_EQ(pc.chainedPixel(0, 0), 0xFF) << "the line before the runs is shown";
      else EXPECT_EQ(pc.planarPixel(0, 1), 15) << "the line before the runs is shown";
    }
  }
}

TEST(PcxViewerPaths, AnAllBlackPaletteGivesABlackHerculesPicture) {
  for (const bool colours256 : {false, true}) {
    SCOPED_TRACE(colours256 ? "256 colours" : "16 colours");
    // No colour is set, so the palette stays black while the pixel values vary; a dot lit by pixel
    // value and not by brightness would be caught.
    const FixturePicture p = colours256 ? Picture256(64, 8, [](int x, int) { return x; })
                                        : Picture16(64, 8, [](int x, int) { return x % 16; });
    ViewerPc pc(VideoAdapter::Hercules);
    ASSERT_EQ(pc.view(p).run.exitCode, 0);
    const auto& memory = pc.devices().hercules.memory;
    // 8000h bytes are the first 32 KB page of the card; the fatal check stops at the first lit
    // byte.
    for (size_t at = 0; at < 0x8000; ++at) ASSERT_EQ(memory[at], 0) << at;
  }
}

// Headers that would make the viewer read or write outside its buffers or
// never end: it shows what it can, waits for the key and gives its memory back.
TEST(PcxViewerPaths, HostileHeadersEndNormally) {
  struct Case {
    const char* name;
    VideoAdapter adapter;
    bool colours256;
    // Written over the header after the picture is built, so the data remains that of a normal
    // four-line picture while the header contradicts it.
    uint16_t bytesPerLine, ymin, ymax;
  };
  const Case cases[] = {
      {"BytesPerLine 0, VGA", VideoAdapter::Vga, false, 0, 0, 5},
      {"BytesPerLine 0, Hercules", VideoAdapter::Hercules, false, 0, 0, 5},
      {"BytesPerLine 65535, VGA 16 colours", VideoAdapter::Vga, false, 65535, 0, 1},
      {"BytesPerLine 65535, VGA 256 colours", VideoAdapter::Vga, true, 65535, 0, 1},
      {"BytesPerLine 65535, Hercules 16 colours", VideoAdapter::Hercules, false, 65535, 0, 1},
      {"BytesPerLine 65535, Hercules 256 colours", VideoAdapter::Hercules, true, 65535, 0, 1},
      {"Ymax below Ymin, VGA 16 colours", VideoAdapter::Vga, false, 2, 100, 5},
      {"Ymax below Ymin, VGA 256 colours", VideoAdapter::Vga, true, 8, 100, 5},
      {"Ymax below Ymin, Hercules 256 colours", VideoAdapter::Hercules, true, 8, 100, 5},
      {"Ymin near the top of 16 bits, VGA 256 colours", VideoAdapter::Vga, true, 8, 65500, 65535},
      {"Ymin near the top of 16 bits, Hercules 16 colours", VideoAdapter::Hercules, false, 2, 65500, 65535},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FixturePicture p = c.colours256 ? Picture256(8, 4, [](int, int) { return 0xFF; })
                                    : Picture16(16, 4, [](int, int) { return 15; });
    p.bytesPerLine = c.bytesPerLine;
    p.ymin = c.ymin;
    p.ymax = c.ymax;
    // White everywhere makes any decoded pixel visible, which gives the checks for an empty screen
    // their meaning. With 16 colours the header colour counts, with 256 the palette.
    p.setColour(15, 255, 255, 255);
    std::fill(p.palette.begin(), p.palette.end(), 255);
    ViewerPc pc(c.adapter);
    const ViewOutcome out = pc.view(p);
    EXPECT_EQ(out.run.exitCode, 0);
    EXPECT_EQ(out.nextKey & 0xFF, 'b');
    EXPECT_TRUE(out.heapRestored);
    // Ymax − Ymin is negative here: 5 − 100 is −95, which taken as an unsigned 16-bit number would
    // be 65441 lines. The viewer must treat it as no lines at all.
    if (c.ymax < c.ymin) {
      for (int x = 0; x < 16; ++x)
        for (int row = 0; row < 8; ++row) {
          if (c.adapter == VideoAdapter::Hercules) ASSERT_FALSE(pc.herculesDot(x, row)) << "nothing is drawn";
          else if (c.colours256) ASSERT_EQ(pc.chainedPixel(x, row), 0) << "nothing is drawn";
          else ASSERT_EQ(pc.planarPixel(x, row), 0) << "nothing is drawn";
        }
    }
  }
}

}  // namespace
}  // namespace kv9::reader::testing
