#include <gtest/gtest.h>

#include <vector>

#include "platform/machine/machine.h"

namespace kv9::pc {
namespace {

class InterruptTest : public ::testing::Test {
 protected:
  SharedDevices devices = SharedDevices::createPrivate(MachineProfile{}, HostKind::Headless);
  Machine machine{devices.block()};
  std::vector<Nanos> ticks;

  // An IRQ 0 handler that records when it ran and acknowledges at the PIC.
  void hookTimer(bool acknowledge = true) {
    machine.setVector(8, machine.addHandler([this, acknowledge] {
      ticks.push_back(machine.now());
      EXPECT_FALSE(machine.interruptFlag()) << "handlers run with interrupts disabled";
      if (acknowledge) machine.out(0x20, 0x20);
    }));
  }
  void programTimer(uint16_t divisor) {
    machine.out(0x43, 0x36);
    machine.out(0x40, static_cast<uint8_t>(divisor & 0xFF));
    machine.out(0x40, static_cast<uint8_t>(divisor >> 8));
  }
};

TEST_F(InterruptTest, TimerInterruptsArriveAtThePitRateDuringPlatformCalls) {
  hookTimer();
  programTimer(149);  // about 8 kHz
  const Nanos start = machine.now();
  machine.waitUntil(start + 100 * kMillisecond);
  // 1 193 182 / 149 = 8008 per second: 800 or 801 in 100 ms.
  EXPECT_GE(ticks.size(), 800u);
  EXPECT_LE(ticks.size(), 801u);
  for (size_t i = 1; i < ticks.size(); ++i) {
    const Nanos gap = ticks[i] - ticks[i - 1];
    EXPECT_NEAR(static_cast<double>(gap), 124'876.0, 2'500.0) << "tick " << i;
  }
}

TEST_F(InterruptTest, MaskedOrDisabledInterruptsWaitAndThenArriveOnce) {
  hookTimer();
  programTimer(1193);  // 1 kHz
  machine.out(0x21, machine.in(0x21) | 0x01);  // mask IRQ 0
  machine.waitUntil(machine.now() + 10 * kMillisecond);
  EXPECT_TRUE(ticks.empty());
  machine.out(0x21, machine.in(0x21) & 0xFE);  // the pending request arrives now
  EXPECT_EQ(ticks.size(), 1u) << "edges while masked merge into one request";

  ticks.clear();
  machine.cli();
  machine.waitUntil(machine.now() + 10 * kMillisecond);
  EXPECT_TRUE(ticks.empty());
  machine.sti();
  EXPECT_EQ(ticks.size(), 1u);
}

TEST_F(InterruptTest, WithoutEndOfInterruptNoFurtherTimerInterruptArrives) {
  hookTimer(/*acknowledge=*/false);
  programTimer(1193);
  machine.waitUntil(machine.now() + 10 * kMillisecond);
  EXPECT_EQ(ticks.size(), 1u);
  EXPECT_EQ(machine.pic().inService() & 1, 1);
  machine.out(0x20, 0x20);  // the foreground acknowledges at last
  machine.waitUntil(machine.now() + 10 * kMillisecond);
  EXPECT_GE(ticks.size(), 2u);
}

TEST_F(InterruptTest, ServicesAndVectors) {
  int calls = 0;
  machine.installService(0x60, [&](Registers& r) {
    ++calls;
    r.ax = static_cast<uint16_t>(r.bx + 1);
  });
  Registers regs;
  regs.bx = 41;
  machine.interrupt(0x60, regs);
  EXPECT_EQ(regs.ax, 42);
  EXPECT_EQ(calls, 1);
  // A vector that points to nothing behaves as IRET.
  Registers other;
  other.ax = 7;
  machine.interrupt(0x61, other);
  EXPECT_EQ(other.ax, 7);
  // Vectors live in memory at 0000:0000, four bytes each.
  const FarPtr v = machine.vector(0x60);
  EXPECT_EQ(machine.memory().read16(0x60 * 4), v.offset);
  EXPECT_EQ(machine.memory().read16(0x60 * 4 + 2), v.segment);
}

TEST_F(InterruptTest, UnhandledIrqIsAcknowledgedSoLowerLinesStillWork) {
  // IRQ 0 points at the bare IRET: the machine's catch-all acknowledges it.
  programTimer(1193);
  machine.waitUntil(machine.now() + 5 * kMillisecond);
  EXPECT_EQ(machine.pic().inService(), 0);
}

// A harness runs program after program on one machine: after the reset the
// first program's timer rate, handler, masked line, memory and
// block contents are gone, and the next program sees a machine as built.
TEST_F(InterruptTest, PowerOnResetLeavesNothingOfThePreviousProgram) {
  const FarPtr bareIret = machine.vector(0x60);
  hookTimer();
  programTimer(1193);
  machine.out(0x21, 0xFF);
  machine.memory().write8(0x500, 0x77);
  machine.memory().rom()[0] = 0x12;
  devices.block().vga.dac[3] = 0x3F;
  machine.cli();

  devices.powerOnReset(MachineProfile{});
  machine.powerOnReset();

  EXPECT_EQ(machine.memory().read8(0x500), 0);
  EXPECT_EQ(machine.memory().rom()[0], 0xFF);
  EXPECT_EQ(devices.block().vga.dac[3], 0);
  EXPECT_EQ(machine.vector(8), bareIret);
  EXPECT_EQ(machine.in(0x21), Pic::kBootMask);
  EXPECT_EQ(machine.pit().divisor(0), 65536u);
  EXPECT_TRUE(machine.interruptFlag());

  // The timer of the new program arrives at the boot rate, through its own handler.
  ticks.clear();
  hookTimer();
  machine.out(0x21, Pic::kBootMask);
  const Nanos start = machine.now();
  machine.waitUntil(start + 200 * kMillisecond);
  EXPECT_GE(ticks.size(), 3u) << "18.2 Hz";
  EXPECT_LE(ticks.size(), 4u) << "the first program's 1 kHz is gone";
}

}  // namespace
}  // namespace kv9::pc
