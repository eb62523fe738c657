#pragma once
// The BIOS timer tick: the INT 08h handler that IRQ 0 runs 18.2 times a
// second. It counts the ticks since midnight in the dword at 0040:006C, sets
// the midnight flag at 0040:0070 when the day rolls over, counts down the
// floppy motor time at 0040:0040, calls INT 1Ch and acknowledges the IRQ.

#include <cstdint>

namespace kv9::pc {

class Machine;

class TimerBios {
 public:
  static constexpr uint32_t kTicksPerDay = 0x1800B0;

  // Installs INT 08h and sets the tick count from the machine's time of day.
  explicit TimerBios(Machine& machine);
  ~TimerBios();
  TimerBios(const TimerBios&) = delete;
  TimerBios& operator=(const TimerBios&) = delete;

 private:
  void tick();

  Machine& machine_;
};

}  // namespace kv9::pc
