/*
 * Generates and filters signals as doubles, and turns them into signed bytes only at the end.
 * Tones are built harmonic by harmonic, each weighted by bandGain at the highest note played.
 * Filters come from factory functions that share prepare, and then carry two samples of history
 * through process, so one object must serve one signal, in order. The final scaling drops absolute
 * level and keeps only the proportions within a signal.
 */
#include "content/music/synth/dsp.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kv9::music {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

}  // namespace

double bandGain(double hz) {
  if (hz <= kFadeStart) return 1.0;
  if (hz >= kBandLimit) return 0.0;
  // Halfway through the fade, at 2900 Hz, x is 0.5 and the gain 0.5.
  const double x = (hz - kFadeStart) / (kBandLimit - kFadeStart);
  return 0.5 + 0.5 * std::cos(std::numbers::pi * x);
}

double Noise::next() {
  // These shifts never take a nonzero state to zero, while zero would stay zero for good, hence
  // the constructor's replacement seed.
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return double(state_) / 2147483648.0 - 1.0;
}

namespace {

struct Coefficients {
  double cosW, alpha;
};

Coefficients prepare(double hz, double q, double rate) {
  // The cap keeps the cutoff below half the rate, past which sin(w) turns negative and the filter
  // becomes unstable.
  const double w = kTwoPi * std::min(hz, 0.45 * rate) / rate;
  return {std::cos(w), std::sin(w) / (2.0 * q)};
}

}  // namespace

// Without the old history, a filter rebuilt for each sample would start from silence each time.
Biquad Biquad::withStateOf(const Biquad& running) const {
  Biquad f = *this;
  f.x1_ = running.x1_;
  f.x2_ = running.x2_;
  f.y1_ = running.y1_;
  f.y2_ = running.y2_;
  return f;
}

Biquad Biquad::lowpass(double hz, double q, double rate) {
  const auto [c, a] = prepare(hz, q, rate);
  Biquad f;
  const double a0 = 1 + a;
  f.b0_ = (1 - c) / 2 / a0;
  f.b1_ = (1 - c) / a0;
  f.b2_ = f.b0_;
  f.a1_ = -2 * c / a0;
  f.a2_ = (1 - a) / a0;
  return f;
}

Biquad Biquad::highpass(double hz, double q, double rate) {
  const auto [c, a] = prepare(hz, q, rate);
  Biquad f;
  const double a0 = 1 + a;
  f.b0_ = (1 + c) / 2 / a0;
  f.b1_ = -(1 + c) / a0;
  f.b2_ = f.b0_;
  f.a1_ = -2 * c / a0;
  f.a2_ = (1 - a) / a0;
  return f;
}

Biquad Biquad::bandpass(double hz, double q, double rate) {
  const auto [c, a] = prepare(hz, q, rate);
  Biquad f;
  const double a0 = 1 + a;
  f.b0_ = a / a0;
  f.b1_ = 0;
  f.b2_ = -a / a0;
  f.a1_ = -2 * c / a0;
  f.a2_ = (1 - a) / a0;
  return f;
}

double Biquad::process(double x) {
  const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
  x2_ = x1_;
  x1_ = x;
  y2_ = y1_;
  y1_ = y;
  return y;
}

Signal renderHarmonic(const HarmonicTone& tone, size_t length) {
  Signal out(length, 0.0);
  double phase = 0;  // in cycles of the fundamental
  for (size_t n = 0; n < length; ++n) {
    const double t = double(n) / tone.rate;
    const double factor = tone.pitch ? tone.pitch(t) : 1.0;
    const double f = tone.cyclesPerByte * factor;
    double v = 0;
    for (int k = 1;; ++k) {
      // The gain only falls as k rises, so the first zero ends the series. It gets there only if f
      // is above 0. At 1/32 cycle per byte and 8363 bytes per second, harmonic 13 is at 3397 Hz
      // and 14 stops the loop.
      const double gain = bandGain(k * f * tone.maxRate);
      if (gain == 0.0) break;
      const double a = tone.spectrum(k, t);
      if (a != 0.0) v += gain * a * std::sin(kTwoPi * k * phase);
    }
    out[n] = v;
    phase += f;
    // Dropping whole cycles keeps precision and changes no harmonic, since k is an integer.
    phase -= std::floor(phase);
  }
  return out;
}

void addSine(Signal& out, double cyclesPerByte, double phase, double rate, const std::function<double(double)>& envelope) {
  for (size_t n = 0; n < out.size(); ++n)
    out[n] += envelope(double(n) / rate) * std::sin(kTwoPi * (cyclesPerByte * double(n) + phase));
}

std::vector<int8_t> toPcm(const Signal& signal) {
  double peak = 0;
  for (double v : signal) peak = std::max(peak, std::abs(v));
  // An all-zero signal gets scale 0 instead of a division by zero.
  const double scale = peak > 0 ? 127.0 / peak : 0.0;
  std::vector<int8_t> pcm;
  pcm.reserve(signal.size() + 1);
  for (double v : signal) pcm.push_back(static_cast<int8_t>(std::clamp(std::lround(v * scale), -127L, 127L)));
  if (pcm.size() % 2 != 0) pcm.push_back(0);
  return pcm;
}

double expDecay(double t, double seconds) { return std::exp(-t / seconds); }

double smoothStep(double t, double seconds) {
  if (t >= seconds) return 1.0;
  if (t <= 0) return 0.0;
  const double x = t / seconds;
  return x * x * (3 - 2 * x);
}

}  // namespace kv9::music
