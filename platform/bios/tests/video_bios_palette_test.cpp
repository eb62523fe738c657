/*
 * Exercises the palette calls of INT 10h, function 10h: DAC entries, attribute palette registers,
 * the blink bit and colour paging. Values are set through the BIOS and checked in the adapter
 * state or read back through the matching query. The last case covers the EGA, where DAC calls
 * change nothing.
 */
#include <gtest/gtest.h>

#include <array>

#include "platform/bios/tests/video_bios_fixture.h"

namespace kv9::pc {
namespace {

using testing::VideoMachine;

TEST(BiosPalette, DacEntriesRoundTripInSixBits) {
  VideoMachine m;
  Registers set;
  set.ax = 0x1010;
  set.bx = 0x0021;
  set.dx = Registers::word(70, 0);  // DH red: 70 keeps its low six bits
  set.cx = Registers::word(33, 63);
  m.int10(set);
  const Registers got = m.int10(0x1015, 0x0021);
  EXPECT_EQ(got.dh(), 70 & 0x3F);
  EXPECT_EQ(got.ch(), 33);
  EXPECT_EQ(got.cl(), 63);

  // A block of three entries from 254 on wraps to entry 0.
  const std::array<uint8_t, 9> block{1, 2, 3, 4, 5, 6, 0x47, 8, 9};
  // Entries 254 and 255 take bytes 1 to 6 and entry 0 the last three; 47h keeps its low six bits
  // and becomes 07h.
  m.machine().memory().copyIn(0x30000, block);
  Registers load;
  load.ax = 0x1012;
  load.bx = 254;
  load.cx = 3;
  load.es = 0x3000;
  load.dx = 0;
  m.int10(load);
  EXPECT_EQ(m.vga().dac[254 * 3], 1);
  EXPECT_EQ(m.vga().dac[0], 0x07);
  Registers read = load;
  read.ax = 0x1017;
  // Reading into another segment keeps the input block from passing for the result.
  read.es = 0x3100;
  m.int10(read);
  std::array<uint8_t, 9> back{};
  m.machine().memory().copyOut(0x31000, back);
  EXPECT_EQ(back, (std::array<uint8_t, 9>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

TEST(BiosPalette, PaletteRegistersSetAllReadAllAndOneByOne) {
  VideoMachine m;
  std::array<uint8_t, 17> table{};
  // Byte 16, the overscan colour, becomes 16 × 3 = 48.
  for (size_t i = 0; i < 17; ++i) table[i] = static_cast<uint8_t>(i * 3);
  m.machine().memory().copyIn(0x40000, table);
  Registers r;
  r.ax = 0x1002;
  r.es = 0x4000;
  m.int10(r);
  m.int10(0x1000, 0x2A05);  // register 5 := 2Ah
  EXPECT_EQ(m.int10(0x1007, 0x0005).bh(), 0x2A);
  EXPECT_EQ(m.int10(0x1008).bh(), 48) << "overscan from byte 16";
  r.ax = 0x1009;
  r.es = 0x4100;
  m.int10(r);
  std::array<uint8_t, 17> back{};
  m.machine().memory().copyOut(0x41000, back);
  table[5] = 0x2A;
  EXPECT_EQ(back, table);
}

TEST(BiosPalette, BlinkToggleSwitchesAttributeBitSevenMeaning) {
  VideoMachine m;
  EXPECT_TRUE(m.vga().attribute[attr::kModeControl] & 0x08);
  m.int10(0x1003, 0x0000);
  EXPECT_FALSE(m.vga().attribute[attr::kModeControl] & 0x08);
  // The BIOS keeps its own copy of the blink setting in bit 5, which must follow the attribute
  // controller.
  EXPECT_FALSE(m.bios().byte(bda::kModeControl) & 0x20);
  m.int10(0x1003, 0x0001);
  EXPECT_TRUE(m.vga().attribute[attr::kModeControl] & 0x08);
}

TEST(BiosPalette, ColourPagingSelectsTheDacBlock) {
  VideoMachine m;
  // BL = 0 chooses the block size, BL = 1 the block itself.
  m.int10(0x1013, 0x0100);  // 16 blocks of 16
  m.int10(0x1013, 0x0501);  // block 5
  EXPECT_TRUE(m.vga().attribute[attr::kModeControl] & 0x80);
  EXPECT_EQ(m.vga().attribute[attr::kColourSelect], 5);
  const Registers state = m.int10(0x101A);
  EXPECT_EQ(state.bl(), 1);
  EXPECT_EQ(state.bh(), 5);
}

TEST(BiosPalette, TheEgaSetsPaletteRegistersButHasNoDac) {
  VideoMachine m(VideoAdapter::Ega);
  m.int10(0x0010);
  m.int10(0x1000, 0x3F01);
  EXPECT_EQ(m.vga().attribute[1], 0x3F);
  Registers set;
  set.ax = 0x1010;
  set.bx = 1;
  set.dx = 0x2000;
  m.int10(set);
  // Byte 3 is the red part of entry 1, which the call tried to set to 20h.
  EXPECT_EQ(m.vga().dac[3], 0);
  EXPECT_EQ(m.int10(0x1007, 0xFF01).bh(), 0xFF) << "palette registers cannot be read back";
}

}  // namespace
}  // namespace kv9::pc
