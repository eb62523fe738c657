#pragma once
// Turns the machine's sound signal (level changes stamped with machine
// time) into 16-bit mono samples at a fixed output rate. The level holds
// between changes; each output sample is the signal's average over its own
// interval, then a gentle low-pass filter takes away the edges of the
// 8 kHz and 10-20 kHz sources that would otherwise buzz.
//
// The resampler is the signal ring's consumer. Its state is plain data
// (pc::ResamplerState) so that a recording can live in the shared block.

#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/machine/sound_state.h"
#include "platform/machine/types.h"

namespace kv9::host {

using pc::Nanos;

inline constexpr uint32_t kOutputRate = 44'100;
// The corner of the output filter: above what 8 kHz output can carry,
// below its first images.
inline constexpr double kLowPassHz = 4'000.0;

class Resampler {
 public:
  // A fresh output at `rate` whose first sample begins at machine time
  // `origin`, with the signal at `level` there.
  static pc::ResamplerState start(uint32_t rate, Nanos origin, int32_t level);

  // `cutoffHz` 0 leaves the filter out (only the interval average).
  Resampler(pc::ResamplerState& state, pc::SoundState& sound, double cutoffHz = kLowPassHz);

  // Machine time where the next output sample begins.
  Nanos position() const { return boundary(state_.produced); }

  // Makes up to out.size() samples, each ending at or before `upTo`, and
  // returns how many it made. Changes stamped before the sample being made
  // were late: they count in state().lateChanges and take effect at once.
  size_t render(std::span<int16_t> out, Nanos upTo = pc::kNever);

  // Moves the output to machine time `t` (forwards or back) without making
  // samples; changes stamped before `t` take effect (those stamped before
  // position() count in state().lateChanges).
  void skipTo(Nanos t);

  const pc::ResamplerState& state() const { return state_; }

 private:
  // How close the filter's output must be to a held level for it to count
  // as settled on it (far below what rounding to a sample can show).
  static constexpr double kSettledBy = 1e-6;

  Nanos boundary(uint64_t sample) const;
  double filter(double x);
  // Whether the filter rests on the held level: then it passes the level
  // unchanged (its history is set to it exactly).
  bool settled();
  // Whether the ring holds a change stamped before `t`.
  bool changesBefore(Nanos t) const;

  pc::ResamplerState& state_;
  pc::SoundState& sound_;
  bool filtered_;
  double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
};

}  // namespace kv9::host
