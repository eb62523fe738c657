// The retrace wait and the DAC's ports against the machine's VGA.

#include <gtest/gtest.h>

#include <array>

#include "platform/host/headless/headless_run.h"
#include "platform/hw/dac_registers.h"
#include "platform/hw/retrace_wait.h"
#include "platform/machine/vga_timing.h"
#include "platform/pc.h"

namespace kv9::hw {
namespace {

// Measures the time between two retrace starts and compares it with the frame period computed from
// the VGA's timing.
TEST(RetraceWait, ReturnsAtTheStartOfEachRetrace) {
  host::HeadlessRun run("wait 1\n");
  run.run([&] {
    pc::Registers r;
    // INT 10h function 0 sets mode 13h, so the timing is taken from the registers of a known mode.
    r.ax = 0x0013;
    pc::intr(0x10, r);
    const pc::VgaState& vga = run.devices().vga;
    const pc::RasterTiming timing = pc::vgaTiming(vga);
    waitRetrace();
    const pc::Nanos first = run.machine().now();
    // This must take almost no time. The waitRetrace after it then has to let the same retrace
    // pass, which puts `second` one frame after `first`.
    waitInRetrace();  // already in one: at once
    waitRetrace();
    const pc::Nanos second = run.machine().now();
    EXPECT_NEAR(static_cast<double>(second - first), static_cast<double>(timing.framePeriod()), 10'000);
    const pc::RasterPosition p = pc::rasterPosition(timing, vga.timingAnchor, second);
    EXPECT_TRUE(p.verticalRetrace);
    // Just 10 000 Nanos earlier the beam was not yet in retrace, so the wait did not return
    // somewhere in the middle.
    EXPECT_FALSE(pc::rasterPosition(timing, vga.timingAnchor, second - 10'000).verticalRetrace)
        << "the wait ends near the start of the retrace";
    return 0;
  });
}

// Writes entries singly, as a run and through the BIOS, and checks each against the DAC's contents
// or a read back.
TEST(DacRegisters, EntriesAndRunsGoInAndComeBack) {
  host::HeadlessRun run("wait 1\n");
  run.run([&] {
    const pc::VgaState& vga = run.devices().vga;
    writeDac(7, DacColour{63, 32, 1});
    // The palette is a flat byte array, so entry 7 begins at 7 × 3 = 21.
    EXPECT_EQ(vga.dac[21], 63);
    EXPECT_EQ(vga.dac[22], 32);
    EXPECT_EQ(vga.dac[23], 1);
    EXPECT_EQ(readDac(7), (DacColour{63, 32, 1}));
    // A run from entry 255 wraps to entry 0.
    const std::array<uint8_t, 6> rgb{1, 2, 3, 4, 5, 6};
    // Entry 255 takes 1, 2, 3 and entry 0 takes 4, 5, 6. The read back crosses the same wrap.
    writeDacRun(255, rgb);
    EXPECT_EQ(readDac(0), (DacColour{4, 5, 6}));
    std::array<uint8_t, 6> back{};
    readDacRun(255, back);
    EXPECT_EQ(back, rgb);
    // A table in memory through the video BIOS: entries 10 and 11.
    const std::array<uint8_t, 6> table{9, 8, 7, 6, 5, 4};
    pc::copyToMemory(0x5000, 0, table);
    // Kept from before the call, so that a block write running past its count of two would show.
    const DacColour twelve = readDac(12);
    setDacBlock(10, 2, pc::FarPtr{0x5000, 0});
    EXPECT_EQ(readDac(10), (DacColour{9, 8, 7}));
    EXPECT_EQ(readDac(11), (DacColour{6, 5, 4}));
    EXPECT_EQ(readDac(12), twelve) << "only the two entries";
    return 0;
  });
}

}  // namespace
}  // namespace kv9::hw
