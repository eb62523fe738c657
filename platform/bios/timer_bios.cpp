/*
 * Seeds the BIOS tick count from the machine's clock, then advances it from the INT 08h service
 * for as long as the object lives.
 */
#include "platform/bios/timer_bios.h"

#include "platform/machine/machine.h"

namespace kv9::pc {
namespace {

constexpr uint32_t kMotorCount = 0x440;
constexpr uint32_t kTicks = 0x46C;
constexpr uint32_t kMidnight = 0x470;
constexpr FarPtr kBareIret{0xF000, 0xFF53};

// Ticks of 65536 PIT input cycles in `ns` nanoseconds.
uint32_t ticksIn(int64_t ns) {
  if (ns <= 0) return 0;
  // The product needs 128 bits: a day is 8.64e13 ns, and times 1193182 that is about 1e20, beyond
  // 64 bits. One second gives 18 ticks, rounded down.
  const auto ticks = static_cast<unsigned __int128>(ns) * 1'193'182 / (static_cast<unsigned __int128>(65536) * kSecond);
  return static_cast<uint32_t>(ticks % TimerBios::kTicksPerDay);
}

}  // namespace

TimerBios::TimerBios(Machine& machine) : machine_(machine) {
  const ClockState& clock = machine_.devices().clock;
  machine_.memory().write32(kTicks, ticksIn(clock.dayTimeAtPowerOn + clock.now));
  machine_.memory().write8(kMidnight, 0);
  machine_.installService(0x08, [this](Registers&) { tick(); });
}

// The service holds a pointer to this object, so the vector is turned away from it before the
// object goes.
TimerBios::~TimerBios() { machine_.setVector(0x08, kBareIret); }

void TimerBios::tick() {
  Memory& mem = machine_.memory();
  uint32_t ticks = mem.read32(kTicks) + 1;
  // The last count of a day is 1800AFh; the tick after it stores 0 and sets the midnight flag.
  if (ticks >= kTicksPerDay) {
    ticks = 0;
    mem.write8(kMidnight, 1);
  }
  mem.write32(kTicks, ticks);
  if (const uint8_t motor = mem.read8(kMotorCount); motor != 0) mem.write8(kMotorCount, static_cast<uint8_t>(motor - 1));
  Registers regs;
  machine_.interrupt(0x1C, regs);
  machine_.out(0x20, 0x20);
}

}  // namespace kv9::pc
