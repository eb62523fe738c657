/*
 * Runs the DSP routines against the emulated card of a headless machine, covering the reset,
 * bounded transfers and a DSP that stays busy.
 */
#include "platform/hw/dsp_io.h"

#include <gtest/gtest.h>

#include "platform/host/headless/headless_run.h"
#include "platform/machine/sound_hardware.h"

namespace kv9::hw {
namespace {

TEST(DspIo, ResetFindsTheCardOnlyAtItsBase) {
  host::HeadlessRun run("wait 1\n");
  run.run([&] {
    EXPECT_TRUE(resetDsp(0x220));
    EXPECT_FALSE(resetDsp(0x240));
    return 0;
  });
}

TEST(DspIo, BoundedWritesAndReadsTalkToTheDsp) {
  host::HeadlessRun run("wait 1\n");
  run.run([&] {
    EXPECT_TRUE(resetDsp(0x220));
    // resetDsp has already taken the AAh answer, so the queue must be empty.
    EXPECT_EQ(readDsp(0x220, 100), std::nullopt) << "nothing more to read";
    EXPECT_TRUE(writeDsp(0x220, dsp::kVersion, 100));
    // The version comes as two bytes, major 2 and then minor 1, each fetched by its own read.
    EXPECT_EQ(readDsp(0x220, 100), 2);
    EXPECT_EQ(readDsp(0x220, 100), 1);
    EXPECT_TRUE(writeDsp(0x220, dsp::kSpeakerOn, 100));
    EXPECT_TRUE(run.pc().sound().blaster()->speakerOn());
    // While the reset line is held the DSP stays busy: the write gives up.
    run.machine().out(0x220 + dsp::kReset, 1);
    EXPECT_FALSE(waitDspWritable(0x220, 50));
    EXPECT_FALSE(writeDsp(0x220, dsp::kSpeakerOff, 50));
    // The pulse ends by writing 0, which releases the line held above and brings a fresh AAh.
    pulseDspReset(0x220, 10);
    EXPECT_EQ(readDsp(0x220, 512), dsp::kResetAnswer);
    return 0;
  });
}

}  // namespace
}  // namespace kv9::hw
