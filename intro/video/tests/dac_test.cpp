// The palette routines against the DAC: six bits kept, the waits of the
// retrace and blanking variants, the BIOS block load and read.

#include <gtest/gtest.h>

#include <array>

#include "intro/testing/intro_fixture.h"
#include "intro/video/dac.h"
#include "intro/video/modes.h"
#include "platform/machine/vga_timing.h"

namespace kv9::intro::video {
namespace {

using Dac = testing::IntroFixture;

TEST_F(Dac, WriteDacKeepsTheLowSixBitsOfEachComponent) {
  RunIntroPiece([&] {
    SetVideoMode(0x13);
    // 64 has only bit 6 set, so its low six bits are 0; 255 & 63 = 63.
    WriteDac(200, 64, 255, 63);
    EXPECT_EQ(ReadDac(200), (DacColour{0, 63, 63}));
    WriteDac(0, 1, 2, 3);
    EXPECT_EQ(ReadDac(0), (DacColour{1, 2, 3}));
  });
}

TEST_F(Dac, WriteDacAtRetraceWaitsOnlyOutsideARetrace) {
  RunIntroPiece([&] {
    SetVideoMode(0x13);
    const pc::RasterTiming timing = pc::vgaTiming(Vga());
    // Works out the beam position from the machine's clock, independently of the status port that
    // WriteDacAtRetrace waits on.
    const auto inRetrace = [&] { return pc::rasterPosition(timing, Vga().timingAnchor, Machine().now()).verticalRetrace; };
    WriteDacAtRetrace(5, 10, 20, 30);
    EXPECT_TRUE(inRetrace());
    const pc::Nanos start = Machine().now();
    // The retrace lasts two lines: room for a few entries.
    for (uint8_t i = 4; i < 7; ++i) WriteDacAtRetrace(i, i, i, i);
    // Waiting for another retrace would take most of a frame, far more than one line.
    EXPECT_LT(Machine().now() - start, timing.linePeriod) << "a burst in the retrace waits no more";
    EXPECT_EQ(ReadDac(5), (DacColour{5, 5, 5}));
  });
}

TEST_F(Dac, WriteDacAtBlankWritesBlueAtTheStartOfABlankingInterval) {
  RunIntroPiece([&] {
    SetVideoMode(0x13);
    const pc::RasterTiming timing = pc::vgaTiming(Vga());
    // The DAC takes over an entry with its third byte, so the colour changes at the blue write,
    // after the wait.
    WriteDacAtBlank(7, 1, 2, 3);
    const pc::RasterPosition p = pc::rasterPosition(timing, Vga().timingAnchor, Machine().now());
    EXPECT_TRUE(p.displayDisabled);
    // Three microseconds earlier the display was still on, so the blue write came right after
    // blanking began.
    EXPECT_FALSE(pc::rasterPosition(timing, Vga().timingAnchor, Machine().now() - 3 * pc::kMicrosecond).displayDisabled);
    EXPECT_EQ(ReadDac(7), (DacColour{1, 2, 3}));
  });
}

TEST_F(Dac, LoadDacBlockSetsAllEntries) {
  RunIntroPiece([&] {
    SetVideoMode(0x13);
    std::array<uint8_t, 768> table{};
    // The mask keeps each value within the six bits the DAC holds, so it reads back unchanged;
    // entry 1 gets 21, 28, 35.
    for (size_t i = 0; i < table.size(); ++i) table[i] = static_cast<uint8_t>((i * 7) & 0x3F);
    LoadDacBlock(table);
    // Samples the first two entries, a middle one and the last, whose bytes are 765 to 767 of the
    // table.
    for (int i : {0, 1, 128, 255})
      EXPECT_EQ(ReadDac(static_cast<uint8_t>(i)), (DacColour{table[3 * i], table[3 * i + 1], table[3 * i + 2]}));
  });
}

}  // namespace
}  // namespace kv9::intro::video
