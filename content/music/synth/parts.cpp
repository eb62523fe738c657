/*
 * Turns times into byte counts and finished signals into sample data, whose loop points are
 * counted in 16-bit words.
 */
#include "content/music/synth/parts.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace kv9::music {

double settle(double t, double tau, double end) {
  if (t >= end) return 0.0;
  // Subtracting the curve's value at `end` and rescaling makes it run from exactly 1 to exactly 0.
  const double floor = std::exp(-end / tau);
  return (std::exp(-t / tau) - floor) / (1.0 - floor);
}

size_t bytesFor(double seconds, double rate, size_t unit) {
  const auto units = static_cast<size_t>(std::lround(seconds * rate / double(unit)));
  // Zero seconds still gives one unit; bassSoft gets its single-cycle loop this way.
  return std::max<size_t>(units, 1) * unit;
}

SampleData oneShot(Signal signal, double rate) {
  const size_t fade = std::min(signal.size(), bytesFor(0.004, rate, 1));
  for (size_t i = 0; i < fade; ++i) signal[signal.size() - 1 - i] *= double(i) / double(fade);
  return {toPcm(signal), 0, 1};
}

SampleData looped(const Signal& signal, size_t loopStart) {
  // An odd length would make toPcm append a byte outside the loop.
  if (loopStart < 2 || loopStart % 2 != 0 || loopStart >= signal.size() || signal.size() % 2 != 0)
    throw std::logic_error("a loop must start on an even byte after the first word and span whole words");
  SampleData s{toPcm(signal), static_cast<uint16_t>(loopStart / 2), static_cast<uint16_t>((signal.size() - loopStart) / 2)};
  return s;
}

double noiseCeiling(const Voicing& v, double hz) { return std::min(hz, kFadeStart * v.rate / v.maxRate); }

}  // namespace kv9::music
