// Pitched instruments built from harmonics: basses, leads, a pluck, a bell.
// Sustained ones have an attack part and then a loop of whole cycles (and a
// whole vibrato cycle), so the loop seam is inaudible.

#include <cmath>
#include <numbers>

#include "content/music/synth/parts.h"

namespace kv9::music {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// A two-pole lowpass's gain at `hz`, with an optional bump at the cutoff.
double lowpassGain(double hz, double cutoff, double resonance = 0) {
  // At the cutoff x is 1 and the plain gain 0.707; a resonance of 0.7 raises it to about 1.2.
  const double x = hz / cutoff;
  const double bump = 1 + resonance * std::exp(-(x - 1) * (x - 1) / 0.08);
  return bump / std::sqrt(1 + x * x * x * x);
}

double saw(int k) { return 1.0 / k; }

// Harmonics where k × duty is a whole number vanish: at a duty of 0.3, the tenth does.
double pulse(int k, double duty) { return std::sin(std::numbers::pi * k * duty) / k; }

// Vibrato that fades in from `from` seconds and is in full swing, at phase
// zero, when the loop starts at `loopAt`; one cycle spans the loop.
PitchCurve vibrato(double depth, double from, double loopAt, double loopSeconds) {
  // Copies its arguments, because the returned curve outlives this call. The sine averages to zero
  // over one loop, so the vibrato leaves the loop's count of tone cycles whole. `loopAt` must lie
  // after `from`.
  return [=](double t) {
    const double swing = smoothStep(t - from, loopAt - from);
    return 1 + depth * swing * std::sin(kTwoPi * (t - loopAt) / loopSeconds);
  };
}

// An attack of about `attackSeconds` and a loop of about `loopSeconds`, both
// whole cycles of a tone of `bytesPerCycle`.
struct LoopPlan {
  // Both in bytes; the seconds below are derived from them.
  size_t attack, loop;
  double attackSeconds, loopSeconds;
};

LoopPlan planLoop(const Voicing& v, int bytesPerCycle, double attackSeconds, double loopSeconds) {
  const auto unit = static_cast<size_t>(bytesPerCycle);
  LoopPlan p{bytesFor(attackSeconds, v.rate, unit), bytesFor(loopSeconds, v.rate, unit), 0, 0};
  // The times are taken back from the rounded byte counts, so envelopes and vibrato meet the real
  // loop start. At 8363 bytes per second and 32 per cycle, 0.3 s becomes 78 cycles, 2496 bytes or
  // 0.298 s.
  p.attackSeconds = double(p.attack) / v.rate;
  p.loopSeconds = double(p.loop) / v.rate;
  return p;
}

}  // namespace

SampleData bassPluck(const Voicing& v) {
  const double seconds = 0.6;
  // The filter follows the pitch at the most used note, whereas renderHarmonic limits the band by
  // the highest one.
  const double f0 = cTuning(128) * v.rate;
  HarmonicTone tone{cTuning(128), v.rate, v.maxRate,
                    [=](int k, double t) {
                      // The cutoff falls from 1900 Hz towards 200 Hz, so the upper harmonics die
                      // first.
                      const double cutoff = 200 + 1700 * std::exp(-t / 0.07);
                      // A fast and a slow decay are mixed, and settle bends their sum to zero at
                      // the sample's end.
                      const double amp = (1 - std::exp(-t / 0.002)) *
                                         (0.6 * std::exp(-t / 0.22) + 0.4 * std::exp(-t / 0.8)) * settle(t, 2.0, seconds);
                      return amp * saw(k) * lowpassGain(k * f0, cutoff, 0.7);
                    },
                    {}};
  return oneShot(renderHarmonic(tone, bytesFor(seconds, v.rate, 2)), v.rate);
}

SampleData bassSoft(const Voicing& v) {
  // A loop time of 0 is rounded up to one cycle of 128 bytes. That is enough because this tone has
  // no vibrato.
  const LoopPlan p = planLoop(v, 128, 0.25, 0.0);
  const double f0 = cTuning(128) * v.rate;
  HarmonicTone tone{cTuning(128), v.rate, v.maxRate,
                    [=](int k, double t) {
                      // The envelope must be constant by the time the loop starts: smoothStep is
                      // complete after 15 ms, and settle is 0 from attackSeconds on, leaving 0.8.
                      const double amp = smoothStep(t, 0.015) * (0.8 + 0.2 * settle(t, 0.08, p.attackSeconds));
                      return amp * lowpassGain(k * f0, 420) / std::pow(k, 1.5);
                    },
                    {}};
  return looped(renderHarmonic(tone, p.attack + p.loop), p.attack);
}

SampleData leadPulse(const Voicing& v) {
  // One vibrato cycle fills the loop, so 1 / 5.5 s asks for about 5.5 Hz, before rounding to whole
  // tone cycles.
  const LoopPlan p = planLoop(v, 32, 0.3, 1 / 5.5);
  const double f0 = cTuning(32) * v.rate;
  HarmonicTone tone{cTuning(32), v.rate, v.maxRate,
                    [=](int k, double t) {
                      // The cutoff drops from 3200 Hz to 1400 Hz and stays there through the loop.
                      const double cutoff = 1400 + 1800 * settle(t, 0.07, p.attackSeconds);
                      const double amp = smoothStep(t, 0.004) * (0.72 + 0.28 * settle(t, 0.1, p.attackSeconds));
                      return amp * pulse(k, 0.3) * lowpassGain(k * f0, cutoff, 0.3);
                    },
                    vibrato(0.006, 0.12, p.attackSeconds, p.loopSeconds)};
  return looped(renderHarmonic(tone, p.attack + p.loop), p.attack);
}

SampleData leadFlute(const Voicing& v) {
  const LoopPlan p = planLoop(v, 32, 0.45, 1 / 4.8);
  HarmonicTone tone{cTuning(32), v.rate, v.maxRate,
                    [=](int k, double t) {
                      static constexpr double kHarmonics[] = {1.0, 0.3, 0.12, 0.05, 0.02};
                      // renderHarmonic keeps asking until it reaches the band limit, so k can pass
                      // the end of the table.
                      if (k > 5) return 0.0;
                      // Harmonics above the fundamental start 2.5 times as strong and fall to
                      // their table level by the loop start.
                      const double breath = k > 1 ? 1 + 1.5 * settle(t, 0.04, p.attackSeconds) : 1.0;
                      return smoothStep(t, 0.07) * kHarmonics[k - 1] * breath;
                    },
                    vibrato(0.005, 0.2, p.attackSeconds, p.loopSeconds)};
  return looped(renderHarmonic(tone, p.attack + p.loop), p.attack);
}

SampleData arpPluck(const Voicing& v) {
  const double seconds = 0.35;
  const double f0 = cTuning(64) * v.rate;
  HarmonicTone tone{cTuning(64), v.rate, v.maxRate,
                    [=](int k, double t) {
                      const double cutoff = 500 + 2500 * std::exp(-t / 0.05);
                      const double amp = (1 - std::exp(-t / 0.001)) * std::exp(-t / 0.12) * settle(t, 1.0, seconds);
                      // Odd harmonics get 1.5 / k and even ones 1 / k, a saw with half a square
                      // wave's series added.
                      return amp * (saw(k) + (k % 2 ? 0.5 / k : 0.0)) * lowpassGain(k * f0, cutoff);
                    },
                    {}};
  return oneShot(renderHarmonic(tone, bytesFor(seconds, v.rate, 2)), v.rate);
}

namespace {

// The partials aren't whole multiples of the fundamental, so no short loop would hold whole cycles
// of them all; the bell therefore plays once and decays. Higher partials fade sooner.
SampleData bellTuned(const Voicing& v, int bytesPerCycle) {
  struct Partial {
    double ratio, amp, decay;
  };
  static constexpr Partial kPartials[] = {
      {1.0, 1.0, 0.7}, {2.01, 0.28, 0.35}, {3.0, 0.12, 0.22}, {4.2, 0.14, 0.12}, {5.43, 0.07, 0.08}};
  const double seconds = 1.0;
  Signal s(bytesFor(seconds, v.rate, 2), 0.0);
  for (const Partial& p : kPartials) {
    const double cyclesPerByte = cTuning(bytesPerCycle) * p.ratio;
    const double gain = bandGain(cyclesPerByte * v.maxRate);
    // A partial out of band at the highest note is left out at every note, since all notes share
    // this one sample.
    if (gain == 0.0) continue;
    addSine(s, cyclesPerByte, 0, v.rate, [&](double t) {
      return gain * p.amp * (1 - std::exp(-t / 0.002)) * std::exp(-t / p.decay) * settle(t, 3.0, seconds);
    });
  }
  return oneShot(s, v.rate);
}

}  // namespace

SampleData bell(const Voicing& v) { return bellTuned(v, 32); }

SampleData bellLow(const Voicing& v) { return bellTuned(v, 64); }

}  // namespace kv9::music
