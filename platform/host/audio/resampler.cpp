#include "platform/host/audio/resampler.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kv9::host {
namespace {

// A filtered level as a sample: clamped to 16 bits (a NaN to the lowest),
// then rounded half away from zero as std::lround does, without its library
// call per sample.
int16_t toSample(double y) {
  const double c = y > 32767.0 ? 32767.0 : (y > -32768.0 ? y : -32768.0);
  const auto whole = static_cast<int32_t>(c);  // towards zero
  const double rest = c - whole;                 // exact at these magnitudes
  if (rest >= 0.5) return static_cast<int16_t>(whole + 1);
  if (rest <= -0.5) return static_cast<int16_t>(whole - 1);
  return static_cast<int16_t>(whole);
}

}  // namespace

pc::ResamplerState Resampler::start(uint32_t rate, Nanos origin, int32_t level) {
  pc::ResamplerState s;
  s.rate = std::max<uint32_t>(rate, 1);
  s.origin = origin;
  s.level = level;
  // The filter starts settled on the level, so that a recording does not
  // begin with a thump.
  s.x1 = s.x2 = s.y1 = s.y2 = level;
  return s;
}

Resampler::Resampler(pc::ResamplerState& state, pc::SoundState& sound, double cutoffHz)
    : state_(state), sound_(sound), filtered_(cutoffHz > 0) {
  state_.rate = std::max<uint32_t>(state_.rate, 1);
  if (!filtered_) return;
  // A second-order Butterworth low-pass (bilinear transform).
  const double fc = std::min(cutoffHz, 0.45 * state_.rate);
  const double w0 = 2.0 * std::numbers::pi * fc / state_.rate;
  const double alpha = std::sin(w0) / std::numbers::sqrt2;  // sin(w0) / (2 Q), Q = 1/sqrt(2)
  const double cosw = std::cos(w0);
  const double a0 = 1.0 + alpha;
  b0_ = (1.0 - cosw) / 2.0 / a0;
  b1_ = (1.0 - cosw) / a0;
  b2_ = b0_;
  a1_ = -2.0 * cosw / a0;
  a2_ = (1.0 - alpha) / a0;
}

Nanos Resampler::boundary(uint64_t sample) const {
  const unsigned __int128 t = static_cast<unsigned __int128>(sample) * pc::kSecond / state_.rate;
  return state_.origin + static_cast<Nanos>(t);
}

double Resampler::filter(double x) {
  if (!filtered_) return x;
  const double y = b0_ * x + b1_ * state_.x1 + b2_ * state_.x2 - a1_ * state_.y1 - a2_ * state_.y2;
  state_.x2 = state_.x1;
  state_.x1 = x;
  state_.y2 = state_.y1;
  state_.y1 = y;
  return y;
}

bool Resampler::settled() {
  if (!filtered_) return true;
  const double level = state_.level;
  if (state_.x1 != level || state_.x2 != level) return false;
  if (std::abs(state_.y1 - level) > kSettledBy || std::abs(state_.y2 - level) > kSettledBy) return false;
  state_.y1 = state_.y2 = level;
  return true;
}

bool Resampler::changesBefore(Nanos t) const {
  const pc::SoundChange* next = pc::peekSoundChange(sound_);
  return next != nullptr && next->time < t;
}

size_t Resampler::render(std::span<int16_t> out, Nanos upTo) {
  size_t made = 0;
  // Sample boundaries step by a second over the rate, the remainder carried
  // exactly: one division for the whole buffer instead of one per sample.
  const uint64_t rate = state_.rate;
  const Nanos step = static_cast<Nanos>(pc::kSecond / rate);
  const uint64_t remainder = pc::kSecond % rate;
  uint64_t carried = static_cast<uint64_t>(static_cast<unsigned __int128>(state_.produced) * pc::kSecond % rate);
  Nanos b = boundary(state_.produced);
  while (made < out.size()) {
    const Nanos a = b;
    b += step;
    carried += remainder;
    if (carried >= rate) {
      carried -= rate;
      ++b;
    }
    if (b > upTo) break;
    // A held level (silence above all) with the filter settled on it: the
    // sample is the level, without the filter's arithmetic.
    if (settled() && !changesBefore(b)) {
      out[made++] = static_cast<int16_t>(std::clamp(state_.level, -32768, 32767));
      ++state_.produced;
      continue;
    }
    // The level held over [a, b), weighted by how long each level lasted.
    int64_t area = 0;
    Nanos pos = a;
    while (const pc::SoundChange* c = pc::peekSoundChange(sound_)) {
      if (c->time >= b) break;
      if (c->time > pos) {
        area += int64_t{state_.level} * (c->time - pos);
        pos = c->time;
      } else if (c->time < a) {
        ++state_.lateChanges;
      }
      state_.level = c->level;
      pc::popSoundChange(sound_);
    }
    area += int64_t{state_.level} * (b - pos);
    const double y = filter(static_cast<double>(area) / static_cast<double>(b - a));
    out[made++] = toSample(y);
    ++state_.produced;
  }
  return made;
}

void Resampler::skipTo(Nanos t) {
  const Nanos played = position();
  while (const pc::SoundChange* c = pc::peekSoundChange(sound_)) {
    if (c->time >= t) break;
    // Skipped or not, a change stamped before what was already played came
    // too late.
    if (c->time < played) ++state_.lateChanges;
    state_.level = c->level;
    pc::popSoundChange(sound_);
  }
  state_.origin = t;
  state_.produced = 0;
}

}  // namespace kv9::host
