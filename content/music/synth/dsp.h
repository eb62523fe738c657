#pragma once
// Building blocks for synthesising instruments: a deterministic noise
// source, biquad filters, additive tones that stay below the player's
// aliasing limit, and the conversion to signed 8-bit sample data.

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace kv9::music {

using Signal = std::vector<double>;

// Highest frequency a sample may hold at its played pitch: the 8008 Hz output
// folds anything above 4004 Hz back down. Content fades out from kFadeStart.
constexpr double kBandLimit = 3400.0;
constexpr double kFadeStart = 2400.0;

// 1 below kFadeStart, a raised-cosine fade to 0 at kBandLimit.
double bandGain(double hz);

// xorshift32: the same noise on every build.
class Noise {
 public:
  explicit Noise(uint32_t seed) : state_(seed == 0 ? 0x9E3779B9u : seed) {}
  double next();  // uniform in [-1, 1)

 private:
  uint32_t state_;
};

class Biquad {
 public:
  static Biquad lowpass(double hz, double q, double rate);
  static Biquad highpass(double hz, double q, double rate);
  static Biquad bandpass(double hz, double q, double rate);
  double process(double x);
  // This filter's coefficients with the running state of `running`: a
  // filter whose frequency sweeps is made anew each sample this way.
  Biquad withStateOf(const Biquad& running) const;

 private:
  double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// Amplitude of harmonic k (1 = fundamental) at time t seconds.
using Spectrum = std::function<double(int k, double t)>;
// Pitch factor at time t seconds (1 = the nominal pitch).
using PitchCurve = std::function<double(double t)>;

struct HarmonicTone {
  double cyclesPerByte = 1.0 / 32;  // of the fundamental at pitch factor 1
  double rate = 8363;               // bytes per second, for the time axis
  double maxRate = 8363;            // bytes per second at the highest played note
  Spectrum spectrum;
  PitchCurve pitch;                 // empty: steady
};

// `length` bytes of the tone; harmonics the player would fold back are left out.
Signal renderHarmonic(const HarmonicTone& tone, size_t length);

// Adds a sine of `cyclesPerByte` shaped by `envelope(t)`.
void addSine(Signal& out, double cyclesPerByte, double phase, double rate, const std::function<double(double)>& envelope);

// Scales to a peak of ±127, rounds, and pads to an even number of bytes.
std::vector<int8_t> toPcm(const Signal& signal);

double expDecay(double t, double seconds);  // e^(-t / seconds)
double smoothStep(double t, double seconds);  // 0 → 1 over `seconds`, S-shaped

}  // namespace kv9::music
