/*
 * Checks the timer BIOS by moving emulated time on and reading the tick count at 0040:006C, along
 * with the INT 1Ch calls and the midnight flag.
 */
#include "platform/bios/tests/bios_fixture.h"

namespace kv9::pc {
namespace {

using TimerBiosTest = BiosFixture;

TEST_F(TimerBiosTest, TheTickCountRisesAt18Point2HzAndCallsInt1Ch) {
  int userTicks = 0;
  machine.setVector(0x1C, machine.addHandler([&] { ++userTicks; }));
  const uint32_t start = machine.memory().read32(0x46C);
  pass(10 * kSecond);
  const uint32_t ticks = machine.memory().read32(0x46C) - start;
  // 10 s × 18.20651 is about 182 ticks; one more or less allows for where the interval starts.
  EXPECT_GE(ticks, 181u);
  EXPECT_LE(ticks, 183u);
  EXPECT_EQ(static_cast<uint32_t>(userTicks), ticks);
  EXPECT_EQ(machine.pic().inService(), 0) << "every tick was acknowledged";
}

TEST_F(TimerBiosTest, TheCountStartsAtTheTimeOfDayAndWrapsAtMidnight) {
  // 14:00:00 at power-on is 14 × 3600 × 18.20651 ticks.
  SharedDevices other = SharedDevices::createPrivate(MachineProfile{}, HostKind::Headless);
  other.block().clock.dayTimeAtPowerOn = 14 * 3600 * kSecond;
  Machine m(other.block());
  TimerBios bios(m);
  EXPECT_NEAR(m.memory().read32(0x46C), 917'608.2, 1.0);

  machine.memory().write32(0x46C, TimerBios::kTicksPerDay - 1);
  // A tick takes about 55 ms, so this step carries the last count of the day to 0.
  pass(60 * kMillisecond);
  EXPECT_EQ(machine.memory().read32(0x46C), 0u);
  EXPECT_EQ(machine.memory().read8(0x470), 1);
}

}  // namespace
}  // namespace kv9::pc
