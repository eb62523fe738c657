/*
 * Checks how the VGA's memory path turns processor reads and writes into accesses to four planes.
 * Registers are set through the ports, bytes go through the machine's memory, and the planes are
 * inspected directly in the shared state. Each test starts from the planar setup and changes the
 * registers it needs. Reads matter beyond their value: they load the latches that later writes
 * combine with or copy. The last test covers timing, where a memory access between status reads
 * keeps them from counting as idle polling.
 */
#include <gtest/gtest.h>

#include <array>

#include "platform/machine/machine.h"
#include "platform/machine/vga.h"

namespace kv9::pc {
namespace {

// A VGA with its registers programmed through the ports, as a program does.
class VgaMemoryTest : public ::testing::Test {
 protected:
  SharedDevices devices = SharedDevices::createPrivate(MachineProfile{}, HostKind::Headless);
  Machine machine{devices.block()};
  Vga vga{machine, devices.block().vga, true};
  VgaState& s = devices.block().vga;

  void SetUp() override { planar(); }
  // A word written to the index port puts the low byte in the index and the high byte in the data
  // register behind it.
  void seq(uint8_t i, uint8_t v) { machine.outWord(0x3C4, Registers::word(v, i)); }
  void gc(uint8_t i, uint8_t v) { machine.outWord(0x3CE, Registers::word(v, i)); }
  // 640 × 480 × 16 style: planar, A0000h 64K window.
  void planar() {
    // Bit 2 turns odd/even addressing off and bit 3, left clear, keeps chain four off, so each
    // address reaches the same offset in all planes.
    seq(seq::kMemoryMode, 0x06);
    seq(seq::kMapMask, 0x0F);
    gc(gc::kMisc, 0x05);
    gc(gc::kMode, 0x00);
    gc(gc::kBitMask, 0xFF);
  }
  uint8_t peek(uint32_t linear) { return machine.memory().read8(linear); }
  void poke(uint32_t linear, uint8_t v) { machine.memory().write8(linear, v); }
};

TEST_F(VgaMemoryTest, WritesLandInThePlanesTheMapMaskEnables) {
  for (uint8_t mask : {0x01, 0x02, 0x04, 0x08, 0x05, 0x0F}) {
    for (auto& plane : s.planes) plane[0x10] = 0;
    seq(seq::kMapMask, mask);
    poke(0xA0010, 0xA5);
    for (int p = 0; p < 4; ++p)
      EXPECT_EQ(s.planes[p][0x10], (mask >> p) & 1 ? 0xA5 : 0x00) << "mask " << int(mask) << " plane " << p;
  }
}

TEST_F(VgaMemoryTest, ReadMapSelectPicksThePlaneAReadReturns) {
  for (int p = 0; p < 4; ++p) s.planes[p][0x1234] = static_cast<uint8_t>(0x10 + p);
  for (uint8_t map = 0; map < 4; ++map) {
    gc(gc::kReadMap, map);
    EXPECT_EQ(peek(0xA1234), 0x10 + map);
  }
}

TEST_F(VgaMemoryTest, WriteModeOneCopiesAWholePageOfFourPlanesThroughTheLatches) {
  // Page 0 of the unchained layout holds different bytes in each plane.
  for (int p = 0; p < 4; ++p)
    for (uint32_t i = 0; i < 16000; ++i) s.planes[p][i] = static_cast<uint8_t>(i * 7 + p * 61);
  seq(seq::kMapMask, 0x0F);
  gc(gc::kMode, 0x41);
  // The read fills all four latches and the write stores them, ignoring the processor's byte. One
  // byte access thus moves four bytes, and 16,000 of them move a 320 × 200 page of 64,000 pixels.
  for (uint32_t i = 0; i < 16000; ++i) poke(0xA0000 + 32000 + i, peek(0xA0000 + i));
  for (int p = 0; p < 4; ++p)
    for (uint32_t i = 0; i < 16000; ++i)
      ASSERT_EQ(s.planes[p][32000 + i], s.planes[p][i]) << "plane " << p << " byte " << i;
}

// One write: the registers, the processor's byte, what each plane held beforehand (and so its
// latch), and what each plane must hold afterwards.
struct WriteCase {
  const char* name;
  uint8_t mode, setReset, enableSetReset, rotate, bitMask, value;
  std::array<uint8_t, 4> latch;
  std::array<uint8_t, 4> expected;
};

class VgaWriteModes : public VgaMemoryTest, public ::testing::WithParamInterface<WriteCase> {};

TEST_P(VgaWriteModes, CombineDataLatchesAndBitMask) {
  const WriteCase& c = GetParam();
  for (int p = 0; p < 4; ++p) s.planes[p][0x40] = c.latch[static_cast<size_t>(p)];
  (void)peek(0xA0040);  // loads the latches
  gc(gc::kMode, c.mode);
  gc(gc::kSetReset, c.setReset);
  gc(gc::kEnableSetReset, c.enableSetReset);
  gc(gc::kRotate, c.rotate);
  gc(gc::kBitMask, c.bitMask);
  poke(0xA0040, c.value);
  for (int p = 0; p < 4; ++p) EXPECT_EQ(s.planes[p][0x40], c.expected[static_cast<size_t>(p)]) << "plane " << p;
}

// The bit mask takes new bits where it is 1 and latch bits where it is 0: with 0Fh, data FFh over
// latch A0h gives AFh. In mode 2 the value is a colour, one bit per plane: 06h sets planes 1 and
// 2, so under mask 81h plane 1 goes from 00h to 81h and plane 3 from FFh to 7Eh. In mode 3 the
// data is ANDed with the bit mask, and set/reset supplies the colour even with its enable register
// at 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, VgaWriteModes,
    ::testing::Values(
        WriteCase{"Mode0Plain", 0, 0, 0, 0, 0xFF, 0x3C, {1, 2, 3, 4}, {0x3C, 0x3C, 0x3C, 0x3C}},
        WriteCase{"Mode0BitMaskKeepsLatch", 0, 0, 0, 0, 0x0F, 0xFF, {0xA0, 0xB0, 0xC0, 0xD0}, {0xAF, 0xBF, 0xCF, 0xDF}},
        WriteCase{"Mode0SetReset", 0, 0x05, 0x0F, 0, 0xFF, 0x12, {0, 0, 0, 0}, {0xFF, 0x00, 0xFF, 0x00}},
        WriteCase{"Mode0PartialEnable", 0, 0x0F, 0x03, 0, 0xFF, 0x12, {0, 0, 0, 0}, {0xFF, 0xFF, 0x12, 0x12}},
        WriteCase{"Mode0Rotate", 0, 0, 0, 0x04, 0xFF, 0x0F, {0, 0, 0, 0}, {0xF0, 0xF0, 0xF0, 0xF0}},
        WriteCase{"Mode0And", 0, 0, 0, 0x08, 0xFF, 0x0F, {0x3C, 0xFF, 0, 0x81}, {0x0C, 0x0F, 0x00, 0x01}},
        WriteCase{"Mode0Or", 0, 0, 0, 0x10, 0xFF, 0x0F, {0x30, 0, 0xF0, 0x81}, {0x3F, 0x0F, 0xFF, 0x8F}},
        WriteCase{"Mode0Xor", 0, 0, 0, 0x18, 0xFF, 0x0F, {0x3C, 0xFF, 0, 0x0F}, {0x33, 0xF0, 0x0F, 0x00}},
        WriteCase{"Mode2ColourBits", 2, 0, 0, 0, 0x81, 0x06, {0x00, 0x00, 0xFF, 0xFF}, {0x00, 0x81, 0xFF, 0x7E}},
        WriteCase{"Mode3MaskFromData", 3, 0x09, 0, 0, 0xF0, 0xFF, {0, 0, 0, 0}, {0xF0, 0x00, 0x00, 0xF0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(VgaMemoryTest, ReadModeOneComparesColours) {
  // Pixels 0-7 of the byte have colours 0-7 (bit 7 is pixel 0).
  for (int p = 0; p < 4; ++p) {
    uint8_t b = 0;
    for (int px = 0; px < 8; ++px)
      if ((px >> p) & 1) b = static_cast<uint8_t>(b | (0x80 >> px));
    s.planes[p][0x80] = b;
  }
  gc(gc::kMode, 0x08);
  gc(gc::kColourCompare, 0x05);
  // A 1 here makes the plane take part in the comparison. With all four, only pixel 5 matches
  // colour 5, giving 04h.
  gc(gc::kColourDontCare, 0x0F);
  EXPECT_EQ(peek(0xA0080), 0x80 >> 5);
  gc(gc::kColourDontCare, 0x01);  // only plane 0 counts: the odd colours
  EXPECT_EQ(peek(0xA0080), 0x55);
}

TEST_F(VgaMemoryTest, ChainFourPutsPixelXyInPlaneXModFour) {
  seq(seq::kMemoryMode, 0x0E);
  gc(gc::kMode, 0x40);
  const std::array<std::array<int, 2>, 4> points{{{0, 0}, {1, 0}, {318, 7}, {319, 199}}};
  for (const auto& [x, y] : points) {
    const uint32_t offset = static_cast<uint32_t>(y * 320 + x);
    poke(0xA0000 + offset, static_cast<uint8_t>(x + y));
    // The low two address bits pick the plane and are cleared in the offset. Pixel (319, 199) is
    // address 63,999, so it lands in plane 3 at 63,996. As 320 is a multiple of 4, x alone gives
    // the plane.
    EXPECT_EQ(s.planes[x & 3][offset & ~3u], static_cast<uint8_t>(x + y)) << x << "," << y;
    EXPECT_EQ(peek(0xA0000 + offset), static_cast<uint8_t>(x + y));
  }
}

TEST_F(VgaMemoryTest, OddEvenTextAddressingSplitsCharactersAndAttributes) {
  seq(seq::kMemoryMode, 0x02);
  seq(seq::kMapMask, 0x03);
  gc(gc::kMisc, 0x0E);
  gc(gc::kMode, 0x10);
  // 162 is row 1, column 1 of an 80-column screen. The odd address 163 goes to plane 1 at the even
  // offset 162, beside its character.
  poke(0xB8000 + 162, 'K');
  poke(0xB8000 + 163, 0x1E);
  EXPECT_EQ(s.planes[0][162], 'K');
  EXPECT_EQ(s.planes[1][162], 0x1E);
  EXPECT_EQ(s.planes[2][162], 0x00) << "plane 2 (the font) is masked off";
  EXPECT_EQ(peek(0xB8000 + 162), 'K');
  EXPECT_EQ(peek(0xB8000 + 163), 0x1E);
}

TEST_F(VgaMemoryTest, GraphicsControllerSixDecidesWhichWindowAnswers) {
  struct Case {
    uint8_t map;
    uint32_t linear;
    bool decoded;
  };
  for (const Case c : {Case{0x00, 0xB8000, true}, Case{0x04, 0xAFFFF, true}, Case{0x04, 0xB0000, false},
                       Case{0x08, 0xB7FFF, true}, Case{0x08, 0xB8000, false}, Case{0x0C, 0xB8000, true},
                       Case{0x0C, 0xA0000, false}}) {
    gc(gc::kMisc, static_cast<uint8_t>(c.map | 0x01));
    for (auto& plane : s.planes) plane.fill(0);
    poke(c.linear, 0x5A);
    // Searches the whole of every plane, since the offset a byte lands at depends on the window's
    // base.
    int written = 0;
    for (const auto& plane : s.planes)
      for (uint8_t b : plane) written += b == 0x5A;
    EXPECT_EQ(written > 0, c.decoded) << std::hex << int(c.map) << " " << c.linear;
    EXPECT_EQ(peek(c.linear) == 0x5A, c.decoded);
  }
}

TEST_F(VgaMemoryTest, DrawingBetweenStatusReadsIsNotTakenForIdlePolling) {
  // Two equal status reads with nothing in between move time to the next change.
  const auto gapOfSecondRead = [&](bool draw) {
    // A memory write first, so that the next status read cannot pair up with an earlier one.
    poke(0xA0001, 1);
    (void)machine.in(0x3DA);
    if (draw) poke(0xA0000, 1);
    // Taken after the drawing, so the gap holds the cost of the second read alone.
    const Nanos before = machine.now();
    (void)machine.in(0x3DA);
    return machine.now() - before;
  };
  // Settle at the start of a vertical blanking stretch, where bit 0 stays set.
  s.crtc[crtc::kVerticalDisplayEnd] = 0x8F;
  s.crtc[crtc::kOverflow] = 0x1F;
  // Display end 18Fh means 400 displayed lines. At 31,778 ns each they end at 12,711,200 ns, and
  // 1,000 ns more is just inside the blanking.
  machine.waitUntil(400 * 31'778 + 1000);
  EXPECT_EQ(gapOfSecondRead(true), kPortCost);
  EXPECT_GT(gapOfSecondRead(false), kPortCost);
}

}  // namespace
}  // namespace kv9::pc
