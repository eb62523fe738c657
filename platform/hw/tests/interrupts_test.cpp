// Interrupt vectors, the interrupt controller's mask and end of interrupt,
// and the timer's rate, as a program hooks the timer interrupt.

#include <gtest/gtest.h>

#include "platform/host/headless/headless_run.h"
#include "platform/hw/interrupt_vectors.h"
#include "platform/hw/pic_control.h"
#include "platform/hw/scan_codes.h"
#include "platform/hw/timer_rate.h"

namespace kv9::hw {
namespace {

using pc::kMillisecond;

// A headless PC with DOS, for the vector calls.
host::PcOptions WithDos() {
  host::PcOptions options;
  options.dos = dos::DosSettings{};
  return options;
}

TEST(InterruptVectors, SetThroughDosAndReadBack) {
  host::HeadlessRun run("wait 1\n", nullptr, pc::MachineProfile{}, WithDos());
  run.runProgram([&] {
    const pc::FarPtr old = getVector(0x1C);
    EXPECT_EQ(old, run.machine().vector(0x1C));
    setVector(0x1C, pc::FarPtr{0x1234, 0x5678});
    EXPECT_EQ(run.machine().vector(0x1C), (pc::FarPtr{0x1234, 0x5678}));
    EXPECT_EQ(getVector(0x1C), (pc::FarPtr{0x1234, 0x5678}));
    setVector(0x1C, old);
  });
}

// Counts timer interrupts over `span` of machine time with a handler on
// INT 8 that sends the end of interrupt or not.
int TimerInterrupts(pc::Machine& m, pc::Nanos span, bool sendEoi) {
  int count = 0;
  const pc::FarPtr saved = getVector(8);
  setVector(8, m.addHandler([&] {
    ++count;
    if (sendEoi) endOfInterrupt();
  }));
  m.waitUntil(m.now() + span);
  setVector(8, saved);
  return count;
}

TEST(TimerInterrupt, RateMaskAndEndOfInterrupt) {
  host::HeadlessRun run("wait 5\n", nullptr, pc::MachineProfile{}, WithDos());
  run.runProgram([&] {
    pc::Machine& m = run.machine();
    setTimerDivisor(1193);  // 1000 Hz
    EXPECT_NEAR(TimerInterrupts(m, 100 * kMillisecond, true), 100, 1);
    EXPECT_EQ(TimerInterrupts(m, 100 * kMillisecond, false), 1) << "no EOI: IRQ 0 stays in service";
    endOfInterrupt();

    maskIrq(kTimerIrq);
    EXPECT_EQ(picMask() & 0x01, 0x01);
    EXPECT_EQ(m.pic().mask() & 0x02, 0x00) << "the keyboard stays unmasked";
    EXPECT_TRUE(m.interruptFlag()) << "the mask is written with interrupts off, then they are on again";
    EXPECT_EQ(TimerInterrupts(m, 100 * kMillisecond, true), 0);
    unmaskIrq(kTimerIrq);
    EXPECT_EQ(m.pic().mask() & 0x01, 0x00);

    restoreTimerRate();
    EXPECT_NEAR(TimerInterrupts(m, 1000 * kMillisecond, true), 18, 1);
    setPicMask(0xFF);
    EXPECT_EQ(m.pic().mask(), 0xFF);
    setPicMask(pc::Pic::kBootMask);
  });
}

TEST(TimerInterrupt, SpeakerGateBitsOfPort61) {
  host::HeadlessRun run("wait 1\n");
  run.run([&] {
    setSpeakerGate(true);
    EXPECT_EQ(run.machine().in(kSpeakerControlPort) & 0x03, 0x03);
    holdSpeakerTimer();
    setSpeakerGate(false);
    EXPECT_EQ(run.machine().in(kSpeakerControlPort) & 0x03, 0x00);
    return 0;
  });
}

TEST(ScanCodes, TheBiosHandsTheCursorKeysAsZeroAndTheseCodes) {
  host::HeadlessRun run("key Up\nkey PageDown\nkey Home\nkey Esc\nwait 0.5\n");
  run.run([&] {
    std::vector<uint16_t> keys;
    for (int i = 0; i < 4; ++i) {
      pc::Registers r;
      r.ax = 0x0000;
      pc::intr(0x16, r);
      keys.push_back(r.ax);
    }
    // Grey or keypad keys: the character byte is 0 or E0h, the scan code above it.
    EXPECT_EQ(keys[0] >> 8, kUpKey);
    EXPECT_EQ(keys[1] >> 8, kPageDownKey);
    EXPECT_EQ(keys[2] >> 8, kHomeKey);
    EXPECT_EQ(keys[3] & 0xFF, kEscKey);
    return 0;
  });
}

}  // namespace
}  // namespace kv9::hw
