/*
 * Drives the timer and port 61h with the port writes a program would make, on a fresh headless
 * machine for each test, and reads the result back from the PIT object or the port.
 */
#include <gtest/gtest.h>

#include "platform/machine/machine.h"

namespace kv9::pc {
namespace {

TEST(Pit, BootRateIs18Point2HzAndReprogrammingTakesEffect) {
  auto devices = SharedDevices::createPrivate(MachineProfile{}, HostKind::Headless);
  Machine machine(devices.block());
  EXPECT_EQ(machine.pit().divisor(0), 65536u);
  EXPECT_NEAR(static_cast<double>(machine.pit().period(0)), 54'925'000.0, 10'000.0);

  machine.out(0x43, 0x36);
  machine.out(0x40, 149);
  machine.out(0x40, 0);
  EXPECT_EQ(machine.pit().divisor(0), 149u);
  EXPECT_EQ(machine.pit().mode(0), 3);

  // A divisor written as 0 counts as 65536, which 16 bits cannot hold: 1 193 182 / 65536 gives the
  // 18.2 Hz of boot.
  machine.out(0x43, 0x36);
  machine.out(0x40, 0);
  machine.out(0x40, 0);
  EXPECT_EQ(machine.pit().divisor(0), 65536u);
}

TEST(Pit, SpeakerBitsOfPort61AreKept) {
  auto devices = SharedDevices::createPrivate(MachineProfile{}, HostKind::Headless);
  Machine machine(devices.block());
  machine.out(0x61, static_cast<uint8_t>(machine.in(0x61) | 0x03));
  EXPECT_EQ(machine.in(0x61) & 0x03, 0x03);
  machine.out(0x61, static_cast<uint8_t>(machine.in(0x61) & 0xFC));
  EXPECT_EQ(machine.in(0x61) & 0x03, 0x00);
}

}  // namespace
}  // namespace kv9::pc
