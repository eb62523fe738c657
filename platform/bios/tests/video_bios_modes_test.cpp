/*
 * Sets video modes, queries the adapter and loads fonts through INT 10h, then checks the result in
 * three places: the returned registers, the BIOS data area and the adapter's own planes and
 * registers. Tables run the same checks over VGA, EGA and Hercules, including modes an adapter
 * must refuse. The synthetic fonts make each glyph row computable, so a test can tell which font
 * reached plane 2. One case installs the BIOS twice on the same devices, as a child program would.
 */
#include <gtest/gtest.h>

#include "platform/bios/tests/video_bios_fixture.h"

namespace kv9::pc {
namespace {

using testing::VideoMachine;

// When supported is false the remaining fields are not compared, so the table leaves them 0.
struct ModeCase {
  VideoAdapter adapter;
  uint8_t mode;
  bool supported;
  uint16_t columns;
  uint8_t rows, charHeight;
  uint16_t crtcPort;
};

class BiosModeSet : public ::testing::TestWithParam<ModeCase> {};

TEST_P(BiosModeSet, FillsTheBiosDataAreaOrRefusesTheMode) {
  const ModeCase c = GetParam();
  VideoMachine m(c.adapter);
  const uint8_t before = m.bios().byte(bda::kVideoMode);
  m.int10(c.mode);
  const Registers info = m.int10(0x0F00);
  if (!c.supported) {
    EXPECT_EQ(m.bios().byte(bda::kVideoMode), before);
    return;
  }
  // Hercules answers modes 2 and 3 with its monochrome text mode, so asking for 03h there reports
  // 7. In the other supported cases the requested number comes back.
  EXPECT_EQ(info.al(), c.mode == 2 || c.mode == 3 ? (c.adapter == VideoAdapter::Hercules ? 7 : c.mode) : c.mode);
  EXPECT_EQ(info.ah(), c.columns);
  EXPECT_EQ(info.bh(), 0);
  EXPECT_EQ(m.bios().word(bda::kColumns), c.columns);
  // The BIOS byte holds the number of the last row, 24 for 25 rows.
  EXPECT_EQ(m.bios().byte(bda::kRows), c.rows - 1);
  EXPECT_EQ(m.bios().word(bda::kCharHeight), c.charHeight);
  EXPECT_EQ(m.bios().word(bda::kCrtcPort), c.crtcPort);
  EXPECT_EQ(m.bios().word(bda::kPageStart), 0);
}

// Rows follow from scan lines and character height: 480 / 16 = 30 in modes 11h and 12h, 350 / 14 =
// 25 in mode 10h, 200 / 8 = 25 in mode 13h.
INSTANTIATE_TEST_SUITE_P(
    Modes, BiosModeSet,
    ::testing::Values(ModeCase{VideoAdapter::Vga, 0x03, true, 80, 25, 16, 0x3D4},
                      ModeCase{VideoAdapter::Vga, 0x0D, true, 40, 25, 8, 0x3D4},
                      ModeCase{VideoAdapter::Vga, 0x0E, true, 80, 25, 8, 0x3D4},
                      ModeCase{VideoAdapter::Vga, 0x10, true, 80, 25, 14, 0x3D4},
                      ModeCase{VideoAdapter::Vga, 0x11, true, 80, 30, 16, 0x3D4},
                      ModeCase{VideoAdapter::Vga, 0x12, true, 80, 30, 16, 0x3D4},
                      ModeCase{VideoAdapter::Vga, 0x13, true, 40, 25, 8, 0x3D4},
                      ModeCase{VideoAdapter::Vga, 0x07, false, 0, 0, 0, 0},
                      ModeCase{VideoAdapter::Ega, 0x03, true, 80, 25, 14, 0x3D4},
                      ModeCase{VideoAdapter::Ega, 0x10, true, 80, 25, 14, 0x3D4},
                      ModeCase{VideoAdapter::Ega, 0x12, false, 0, 0, 0, 0},
                      ModeCase{VideoAdapter::Ega, 0x13, false, 0, 0, 0, 0},
                      ModeCase{VideoAdapter::Hercules, 0x07, true, 80, 25, 14, 0x3B4},
                      ModeCase{VideoAdapter::Hercules, 0x03, true, 80, 25, 14, 0x3B4},
                      ModeCase{VideoAdapter::Hercules, 0x12, false, 0, 0, 0, 0}));

TEST(BiosModeSet, PowerOnIsColourTextOnVgaAndMonochromeTextOnHercules) {
  VideoMachine vga;
  EXPECT_EQ(vga.bios().byte(bda::kVideoMode), 0x03);
  // In text modes plane 0 holds the characters and plane 1 their attributes; 07h is light grey on
  // black.
  EXPECT_EQ(vga.vga().planes[0][0], ' ');
  EXPECT_EQ(vga.vga().planes[1][0], 0x07);
  VideoMachine herc(VideoAdapter::Hercules);
  EXPECT_EQ(herc.bios().byte(bda::kVideoMode), 0x07);
  // Both bits of the initial video mode set in the equipment word mean a monochrome display.
  EXPECT_EQ(herc.bios().word(bda::kEquipment) & 0x30, 0x30);
  EXPECT_EQ(herc.hercules().modeControl & hercules::kVideoOn, hercules::kVideoOn);
}

TEST(BiosModeSet, TextModeLoadsTheFontAndBitSevenKeepsMemory) {
  VideoMachine m;
  m.int10(0x0012);
  m.vga().planes[3][100] = 0x77;
  m.int10(0x0003);
  // Each glyph takes 32 bytes in plane 2 whatever its height, so row 3 of glyph 41h lies at 65 ×
  // 32 + 3 = 2083.
  EXPECT_EQ(m.vga().planes[2][0x41 * 32 + 3], testing::glyphRow(16, 0x41, 3));
  EXPECT_EQ(m.vga().planes[2][0xFF * 32 + 15], testing::glyphRow(16, 0xFF, 15));
  EXPECT_EQ(m.vga().planes[3][100], 0x77) << "a text mode set leaves plane 3 alone";
  m.vga().planes[0][0] = 'Z';
  // 83h is mode 3 with bit 7 set, which asks for the display memory to be kept.
  m.int10(0x0083);
  EXPECT_EQ(m.vga().planes[0][0], 'Z');
  EXPECT_EQ(m.int10(0x0F00).al(), 0x83) << "function 0Fh reports the kept memory in bit 7";
  m.int10(0x0012);
  EXPECT_EQ(m.vga().planes[0][0], 0);
}

TEST(BiosModeSet, AChildMachineOnTheSameDevicesFindsTheScreenAsItWas) {
  testing::SyntheticFonts fonts;
  SharedDevices devices = SharedDevices::createPrivate(MachineProfile{}, HostKind::Headless);
  {
    Machine parent(devices.block());
    auto video = installVideo(parent, fonts.fonts());
    Registers r;
    r.ax = 0x0012;
    parent.interrupt(0x10, r);
    // A mark in the picture: installing the BIOS again for the child must not clear it.
    devices.block().vga.planes[1][5] = 0x42;
  }
  Machine child(devices.block());
  auto video = installVideo(child, fonts.fonts());
  EXPECT_EQ(BiosData(child.memory()).byte(bda::kVideoMode), 0x12);
  EXPECT_EQ(devices.block().vga.planes[1][5], 0x42);
  Registers r;
  r.ax = 0x0F00;
  child.interrupt(0x10, r);
  EXPECT_EQ(r.al(), 0x12);
}

struct QueryCase {
  VideoAdapter adapter;
  uint8_t displayCombinationAl;  // after AX = 1A00h
  uint8_t egaInfoBl;             // after AH = 12h, BL = 10h
};

class BiosAdapterQueries : public ::testing::TestWithParam<QueryCase> {};

TEST_P(BiosAdapterQueries, TellVgaEgaAndHerculesApart) {
  const QueryCase c = GetParam();
  VideoMachine m(c.adapter);
  // BX goes in as FFFFh, so the 08h expected in BL on a VGA has to come from the BIOS.
  const Registers dcc = m.int10(0x1A00, 0xFFFF);
  EXPECT_EQ(dcc.al(), c.displayCombinationAl);
  if (c.displayCombinationAl == 0x1A) {
    EXPECT_EQ(dcc.bl(), 0x08);
  }
  // BL = 10h selects the query. Hercules does not answer it and BL stays 10h; the FFh in BH shows
  // whether the BIOS wrote the 00h.
  const Registers ega = m.int10(0x1200, 0xFF10);
  EXPECT_EQ(ega.bl(), c.egaInfoBl);
  if (c.egaInfoBl != 0x10) {
    EXPECT_EQ(ega.bh(), 0x00) << "a colour display";
  }
}

INSTANTIATE_TEST_SUITE_P(Adapters, BiosAdapterQueries,
                         ::testing::Values(QueryCase{VideoAdapter::Vga, 0x1A, 0x03},
                                           QueryCase{VideoAdapter::Ega, 0x00, 0x03},
                                           QueryCase{VideoAdapter::Hercules, 0x00, 0x10}));

TEST(BiosFonts, UserFontLoadSetsTheCharacterHeightAndRows) {
  VideoMachine m;
  // An 8 × 8 font of our own at 2000:0000, glyph c filled with c.
  for (uint32_t i = 0; i < 256 * 8; ++i) m.machine().memory().write8(0x20000 + i, static_cast<uint8_t>(i / 8));
  Registers r;
  r.ax = 0x1110;
  r.bx = 0x0800;
  r.cx = 256;
  r.dx = 0;
  r.es = 0x2000;
  r.bp = 0;
  m.int10(r);
  EXPECT_EQ(m.vga().planes[2][0x61 * 32 + 7], 0x61);
  // The 400 scan lines hold 400 / 8 = 50 rows, and the byte stores 49.
  EXPECT_EQ(m.bios().byte(bda::kRows), 49);
  EXPECT_EQ(m.bios().word(bda::kCharHeight), 8);
  EXPECT_EQ(m.vga().crtc[crtc::kMaxScanLine] & 0x1F, 7);

  r.bx = 0x1000;  // 16 lines per glyph keep 25 rows
  r.cx = 2;
  r.dx = 0x41;
  m.int10(r);
  EXPECT_EQ(m.bios().byte(bda::kRows), 24);
  EXPECT_EQ(m.vga().crtc[crtc::kMaxScanLine] & 0x1F, 15);
  // The last displayed line is 399 = 18Fh, and this register takes its low eight bits.
  EXPECT_EQ(m.vga().crtc[crtc::kVerticalDisplayEnd], 0x8F);
  // The source still holds 8-byte glyphs but is now read 16 bytes at a time: glyph 41h gets eight
  // bytes of 0 and eight of 1, and glyph 42h starts with the 2s.
  EXPECT_EQ(m.vga().planes[2][0x41 * 32 + 0], 0x00) << "glyph 41h took the bytes of glyph 0";
  EXPECT_EQ(m.vga().planes[2][0x41 * 32 + 8], 0x01);
  EXPECT_EQ(m.vga().planes[2][0x42 * 32 + 0], 0x02);

  const Registers info = m.int10(0x1130, 0x0600);
  EXPECT_EQ(info.cx, 16);
  EXPECT_EQ(info.dl(), 24);
  const uint32_t rom = FarPtr{info.es, info.bp}.linear();
  // The font in ROM is intact although glyph 41h in plane 2 was replaced.
  EXPECT_EQ(m.machine().memory().read8(rom + 0x41 * 16 + 2), testing::glyphRow(16, 0x41, 2));
}

}  // namespace
}  // namespace kv9::pc
