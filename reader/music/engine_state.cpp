#include "reader/music/engine_state.h"

#include <algorithm>

namespace kv9::reader::music {
namespace {

constexpr uint32_t kTimerClock = 1'193'180;
constexpr uint32_t kTickClock = 23'850;  // interrupts per tick × divisor: about 50 ticks a second
constexpr uint32_t kPeriodScale = 768;   // 3 × 256: the Amiga's clock in 8.8 steps
// Only the divisor's low byte reaches the timer.
constexpr uint32_t kLargestDivisor = 255;

}  // namespace

EngineState Engine{};
std::array<ChannelState, 4> Channels{};

void SetTiming(uint16_t rate) {
  const uint32_t divisor = rate == 0 ? kLargestDivisor : std::clamp<uint32_t>(kTimerClock / rate, 1, kLargestDivisor);
  Engine.divisor = static_cast<uint16_t>(divisor);
  Engine.interruptsPerTick = static_cast<uint16_t>(kTickClock / divisor);
  Engine.stepDividend = kPeriodScale * divisor;
}

uint16_t StepFor(uint16_t period) {
  if (period == 0) return 0;
  // Periods too small for the 16-bit step play with the largest one.
  return static_cast<uint16_t>(std::min<uint32_t>(Engine.stepDividend / period, 0xFFFF));
}

}  // namespace kv9::reader::music
