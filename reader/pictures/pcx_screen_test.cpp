/*
 * Runs ShowPcxScreen as a whole program on a headless PC and looks at what it leaves behind: the
 * VGA's planes and DAC, the BIOS mode byte, the exit code and the console text. TestPcx puts a
 * file together from header fields and run-length packets, and StripedPicture fills one with lines
 * whose colour tells their number. The fixture writes such files into a temporary folder. Its Run
 * starts a new machine for each call, and the accessors read the machine of the latest Run, so
 * they need one before them.
 */
#include "reader/pictures/pcx_screen.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/crt/crt.h"
#include "platform/dos/console_echo.h"
#include "platform/formats/pcx_header.h"
#include "platform/host/headless/headless_run.h"
#include "platform/pc.h"
#include "tests/support/temp_folder.h"

namespace kv9::reader::pcx_screen {
namespace {

namespace fs = std::filesystem;

// A PCX file put together field by field, its data given as packets.
struct TestPcx : formats::PcxHeader {
  std::vector<uint8_t> data;
  std::vector<uint8_t> tail;  // after the data (a 256-colour palette block)

  // The default is a 16-colour picture of 640 by 8 pixels, 4 planes of 80 bytes, so 320 decoded
  // bytes to a line. 75 dpi matches none of the loader's resolution checks, which keeps the
  // picture in the reader's own graphics screen.
  TestPcx() {
    manufacturer = 10;
    version = 5;
    encoding = 1;
    bitsPerPixel = 1;
    nplanes = 4;
    xmax = 639;
    ymax = 7;
    hdpi = 75;
    vdpi = 75;
    bytesPerLine = 80;
  }

  // `count` copies of `value` as runs of at most 63.
  void run(int count, uint8_t value) {
    while (count > 0) {
      // A packet's count has six bits, and 0xC0 + 63 is 0xFF. 80 bytes become runs of 63 and 17,
      // with count bytes 0xFF and 0xD1.
      const int n = std::min(count, 63);
      data.push_back(static_cast<uint8_t>(0xC0 + n));
      data.push_back(value);
      count -= n;
    }
  }

  std::vector<uint8_t> bytes() const {
    std::vector<uint8_t> out(formats::kPcxHeaderSize);
    formats::encodePcxHeader(*this, std::span(out).first<formats::kPcxHeaderSize>());
    out.insert(out.end(), data.begin(), data.end());
    // The tail has to come last: the loader finds the palette block by counting back from the end
    // of the file.
    out.insert(out.end(), tail.begin(), tail.end());
    return out;
  }
};

// Line n (from 1) of a 16-colour picture in colour n mod 16, all planes.
TestPcx StripedPicture(int lines) {
  TestPcx pcx;
  // With 0 lines this wraps to 65535, so a caller that brings its own data must set ymax itself.
  pcx.ymax = static_cast<uint16_t>(lines - 1);
  for (int i = 0; i < 16; ++i) {
    // The loader shifts these right by 2 for the 6-bit DAC: entry 3 is 48, 207, 24 here and 12,
    // 51, 6 in the DAC.
    pcx.colormap[3 * i] = static_cast<uint8_t>(i * 16);
    pcx.colormap[3 * i + 1] = static_cast<uint8_t>(255 - i * 16);
    pcx.colormap[3 * i + 2] = static_cast<uint8_t>(i * 8);
  }
  for (int n = 1; n <= lines; ++n) {
    for (int p = 0; p < 4; ++p) pcx.run(80, ((n % 16) >> p) & 1 ? 0xFF : 0x00);
  }
  return pcx;
}

class PcxScreenTest : public testing::Test {
 protected:
  void SetUp() override {
    dos::setConsoleEchoSink([this](std::string_view text) { output_ += text; });
  }
  // The sink holds a pointer to this fixture, so it is taken out before the fixture goes away.
  void TearDown() override { dos::setConsoleEchoSink({}); }

  void Write(const std::string& name, const std::vector<uint8_t>& bytes) {
    std::ofstream out(folder_ / name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }

  // Runs `program` as a program on a fresh headless PC in the folder.
  std::optional<int> Run(const std::function<void()>& program) {
    dos::DosSettings settings;
    settings.rootFolder = folder_.string();
    host::PcOptions options;
    options.dos = settings;
    // Replaces the machine of the run before, so no screen contents or palette carry over between
    // cases.
    run_ = std::make_unique<host::HeadlessRun>("wait 1\n", nullptr, pc::MachineProfile{}, options);
    return run_
        ->runProgram([&] {
          // The loader's failure messages are written through crt, which is set up before the
          // program body runs.
          crt::init();
          program();
        })
        .exitCode;
  }

  pc::VgaState& Vga() { return run_->devices().vga; }
  uint8_t Plane(int p, uint32_t offset) { return Vga().planes[p][offset]; }
  std::array<uint8_t, 3> Dac(int i) { return {Vga().dac[3 * i], Vga().dac[3 * i + 1], Vga().dac[3 * i + 2]}; }
  // 0x449 is the BIOS data area's byte for the current video mode (40h:49h).
  uint8_t BiosMode() { return run_->machine().memory().read8(0x449); }

  kv9::tests::TempFolder folder_{"pcx-screen"};
  std::string output_;
  std::unique_ptr<host::HeadlessRun> run_;
};

TEST_F(PcxScreenTest, PlanarScanLineNLandsOnRowNPlusOne) {
  Write("STRIPES.PCX", StripedPicture(20).bytes());
  ASSERT_EQ(Run([] { ShowPcxScreen("STRIPES"); }), 0);
  EXPECT_EQ(BiosMode(), 0x12);
  for (int p = 0; p < 4; ++p) {
    EXPECT_EQ(Plane(p, 0), 0) << "row 0 keeps colour 0";
    // The loader counts a line before it copies it, and planar lines go one row below their
    // number. The first line is therefore number 1 and lands on row 2, at offset 160.
    EXPECT_EQ(Plane(p, 80 * 1 + 5), 0) << "row 1 keeps colour 0";
    for (int n = 1; n <= 20; ++n) {
      const uint8_t expected = ((n % 16) >> p) & 1 ? 0xFF : 0x00;
      EXPECT_EQ(Plane(p, 80 * (n + 1)), expected) << "line " << n << " plane " << p;
      EXPECT_EQ(Plane(p, 80 * (n + 1) + 79), expected) << "line " << n << " plane " << p;
    }
    EXPECT_EQ(Plane(p, 80 * 22), 0) << "nothing below the picture";
  }
}

TEST_F(PcxScreenTest, OnlyTheMenuBackgroundByItsExactNameLeavesRegister5Black) {
  TestPcx pcx = StripedPicture(4);
  // After the shift by 2 these become 50, 25 and 10, the values expected where register 5 is not
  // blackened.
  pcx.colormap[15] = 200;  // entry 5
  pcx.colormap[16] = 100;
  pcx.colormap[17] = 40;
  Write("KV9MENU.PCX", pcx.bytes());
  struct Case {
    const char* name;
    std::array<uint8_t, 3> register5;
  };
  // The loader compares the name after adding ".PCX", and upper and lower case count, although
  // every spelling opens the same file.
  for (const Case& c : {Case{"KV9Menu", {0, 0, 0}}, Case{"kv9menu", {50, 25, 10}}, Case{"KV9Menu.PCX", {0, 0, 0}},
                        Case{"KV9MENU.PCX", {50, 25, 10}}}) {
    ASSERT_EQ(Run([&] { ShowPcxScreen(c.name); }), 0) << c.name;
    EXPECT_EQ(Dac(5), c.register5) << c.name;
    EXPECT_EQ(Dac(3), (std::array<uint8_t, 3>{12, 51, 6})) << c.name << ": the other colours from the header";
  }
}

TEST_F(PcxScreenTest, UnreadableFilesEndTheProgramWithTheirMessage) {
  TestPcx noPlanes = StripedPicture(2);
  // Without planes a line has 0 bytes, which the loader refuses.
  noPlanes.nplanes = 0;
  Write("NOPLANES.PCX", noPlanes.bytes());
  TestPcx longLines = StripedPicture(2);
  longLines.bytesPerLine = 1009;  // 4 × 1009 + 62 > 4096
  Write("LONG.PCX", longLines.bytes());
  struct Case {
    const char* name;
    const char* says;
  };
  // The message shows the name as it was passed, with ".PCX" added only where it has no dot. The
  // loader's byte 0x81 arrives here as a UTF-8 ü.
  for (const Case& c : {Case{"nofile", "Lesefehler in Datei: nofile.PCX"},
                        Case{"no.file", "Lesefehler in Datei: no.file"},
                        Case{"noplanes", "Nicht unterstütztes PCX-Format in Datei noplanes.PCX"},
                        Case{"long.pcx", "Nicht unterstütztes PCX-Format in Datei long.pcx"}}) {
    // The sink appends, so the text of the case before has to go.
    output_.clear();
    EXPECT_EQ(Run([&] { ShowPcxScreen(c.name); }), 1) << c.name;
    EXPECT_EQ(output_, std::string(c.says) + "\n");
  }
}

TEST_F(PcxScreenTest, AHeaderShorterThan128BytesIsAnInputOutputErrorStop) {
  Write("SHORT.PCX", std::vector<uint8_t>(100, 0));
  // 100 is the run-time error number for a failed disk read; that the file also has 100 bytes is a
  // coincidence.
  EXPECT_EQ(Run([] { ShowPcxScreen("short"); }), 100);
}

// A run that carries past a line's end starts the next line; the completed
// line is shown as it was decoded.
TEST_F(PcxScreenTest, ARunAcrossALineEndStartsTheNextLine) {
  // Only the header and colours are wanted from the striped picture; the packets are added below.
  TestPcx pcx = StripedPicture(0);
  pcx.ymax = 1;
  pcx.run(319, 0x11);
  pcx.run(10, 0xAA);  // 1 byte for line 1, 9 for line 2
  pcx.run(311, 0x22);
  Write("CROSS.PCX", pcx.bytes());
  ASSERT_EQ(Run([] { ShowPcxScreen("cross"); }), 0);
  EXPECT_EQ(Plane(0, 160), 0x11) << "line 1 starts with its own bytes";
  // Byte 319 of the decoded line is the last of plane 3's 80 bytes, so it lands in column 79 of
  // row 2.
  EXPECT_EQ(Plane(3, 160 + 79), 0xAA) << "line 1 ends with the run";
  for (int i = 0; i < 9; ++i) EXPECT_EQ(Plane(0, 240 + i), 0xAA) << i;
  EXPECT_EQ(Plane(0, 240 + 9), 0x22);
}

// Lines shorter than a run: every line the buffer holds is completed, none
// beyond the picture.
TEST_F(PcxScreenTest, TwoColourLinesShorterThanARun) {
  TestPcx pcx;
  pcx.nplanes = 1;
  pcx.bitsPerPixel = 1;
  pcx.bytesPerLine = 1;
  pcx.xmax = 7;
  pcx.ymax = 99;  // 100 lines
  // Each packet of 63 completes 63 one-byte lines. The second stops after 37, at the picture's
  // height of 100, and the other eight are not read.
  pcx.run(630, 0x5A);
  Write("TWO.PCX", pcx.bytes());
  ASSERT_EQ(Run([] { ShowPcxScreen("two"); }), 0);
  EXPECT_EQ(BiosMode(), 0x11);
  EXPECT_EQ(Plane(0, 0), 0);
  // One-plane lines go on the row of their own number, not one below as planar lines do.
  EXPECT_EQ(Plane(0, 80), 0x5A) << "scan line 1 on row 1";
  EXPECT_EQ(Plane(0, 80 * 100), 0x5A);
  EXPECT_EQ(Plane(0, 80 * 101), 0) << "no line past the picture's height";
  EXPECT_EQ(Plane(0, 80 * 100 + 1), 0) << "an 8-pixel line is one byte";
}

TEST_F(PcxScreenTest, A256ColourPictureGoesToMode13WithItsPaletteBlock) {
  TestPcx pcx;
  pcx.nplanes = 1;
  pcx.bitsPerPixel = 8;
  pcx.xmax = 319;
  pcx.ymax = 2;
  pcx.bytesPerLine = 320;
  for (int n = 1; n <= 3; ++n) pcx.run(320, static_cast<uint8_t>(100 + n));
  // The marker and the 768 palette bytes form the block of 769 that the loader looks for at the
  // end of the file.
  pcx.tail.push_back(0x0C);
  for (int i = 0; i < 256; ++i) {
    pcx.tail.push_back(static_cast<uint8_t>(i));
    pcx.tail.push_back(static_cast<uint8_t>(255 - i));
    pcx.tail.push_back(128);
  }
  Write("MANY.PCX", pcx.bytes());
  ASSERT_EQ(Run([] { ShowPcxScreen("many"); }), 0);
  EXPECT_EQ(BiosMode(), 0x13);
  // Entry 101 is 101, 154, 128 in the file, and a quarter of each, rounded down, in the DAC.
  EXPECT_EQ(Dac(101), (std::array<uint8_t, 3>{25, 38, 32}));
  // Chained mode: byte offset o lives in plane o mod 4, at o without its low two bits.
  auto pixel = [&](int x, int y) {
    const int o = 320 * y + x;
    return Plane(o % 4, static_cast<uint32_t>(o & ~3));
  };
  EXPECT_EQ(pixel(0, 0), 0);
  EXPECT_EQ(pixel(0, 1), 101) << "scan line 1 on row 1";
  // The offset is 320 * 3 + 319 = 1279, which is plane 3 at 1276.
  EXPECT_EQ(pixel(319, 3), 103);
}

// 320×200 16-colour pictures are laid out in mode 0Dh's 40-byte rows.
TEST_F(PcxScreenTest, A320By200SixteenColourPictureUsesFortyByteRows) {
  TestPcx pcx;
  pcx.hdpi = 320;
  pcx.vdpi = 200;
  pcx.xmax = 319;
  pcx.ymax = 1;
  pcx.bytesPerLine = 40;
  for (int n = 1; n <= 2; ++n) {
    // Each line and plane gets its own value, 16 to 19 and then 32 to 35, so a mixed-up plane or
    // row shows.
    for (int p = 0; p < 4; ++p) pcx.run(40, static_cast<uint8_t>(n * 16 + p));
  }
  Write("SMALL.PCX", pcx.bytes());
  ASSERT_EQ(Run([] { ShowPcxScreen("small"); }), 0);
  EXPECT_EQ(BiosMode(), 0x0D);
  for (int p = 0; p < 4; ++p) {
    EXPECT_EQ(Plane(p, 40 * 2), 16 + p) << "line 1 on row 2";
    EXPECT_EQ(Plane(p, 40 * 2 + 39), 16 + p);
    EXPECT_EQ(Plane(p, 40 * 3), 32 + p) << "line 2 on row 3";
  }
}

// Odd headers over arbitrary data: drawn or refused, never outside a buffer.
TEST_F(PcxScreenTest, OddHeadersAreDrawnOrRefused) {
  struct Case {
    const char* what;
    uint8_t version, bitsPerPixel, nplanes;
    uint16_t xmax, ymin, ymax, bytesPerLine, hdpi, vdpi;
    int exitCode;
  };
  // The limit is 4096 bytes for a line plus 62 for a run's overshoot: 200 × 20 + 62 = 4062 and 4 ×
  // 1008 + 62 = 4094 fit, 4 × 1009 + 62 = 4098 does not. Ymin 500 with Ymax 0 gives a height of
  // -499, kept as 65037 in 16 bits, so the screen's line limit or the end of the data stops that
  // picture.
  const Case cases[] = {
      {"200 planes", 5, 1, 200, 639, 0, 479, 20, 75, 75, 0},
      {"a 256-colour picture wider than the screen", 5, 8, 1, 65535, 0, 10, 4000, 75, 75, 0},
      {"Ymin above Ymax", 5, 1, 4, 639, 500, 0, 80, 75, 75, 0},
      {"EGA-sized lines of 4 × 1008 bytes", 5, 1, 4, 639, 0, 349, 1008, 640, 350, 0},
      {"no bytes per line", 5, 1, 4, 639, 0, 10, 0, 75, 75, 1},
      {"one byte too many per line", 5, 1, 4, 639, 0, 10, 1009, 75, 75, 1},
  };
  std::vector<uint8_t> noise(20000);
  uint32_t seed = 12345;
  for (uint8_t& b : noise) {
    seed = seed * 1103515245 + 12345;
    // The fixed seed makes the same noise on every run. The byte comes from bits 16 to 23 because
    // the low bits of such a generator repeat quickly.
    b = static_cast<uint8_t>(seed >> 16);
  }
  for (const Case& c : cases) {
    TestPcx pcx;
    pcx.version = c.version;
    pcx.bitsPerPixel = c.bitsPerPixel;
    pcx.nplanes = c.nplanes;
    pcx.xmax = c.xmax;
    pcx.ymin = c.ymin;
    pcx.ymax = c.ymax;
    pcx.bytesPerLine = c.bytesPerLine;
    pcx.hdpi = c.hdpi;
    pcx.vdpi = c.vdpi;
    pcx.data = noise;
    Write("ODD.PCX", pcx.bytes());
    EXPECT_EQ(Run([] { ShowPcxScreen("odd"); }), c.exitCode) << c.what;
  }
}

}  // namespace
}  // namespace kv9::reader::pcx_screen
