// Drums: falling sine sweeps for kicks, filtered noise from a seeded
// generator for snares, hats and shakers. The decay is in the data.

#include <cmath>
#include <numbers>

#include "content/music/synth/parts.h"

namespace kv9::music {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// The pitch starts at baseHz + sweepHz and falls towards baseHz with time constant sweepTime: 46
// and 120 with 0.03 start at 166 Hz and reach about 90 Hz after 30 ms. The decay is the body's
// time constant, and seconds is where it reaches zero.
struct KickShape {
  double baseHz, sweepHz, sweepTime, decay, drive, click, seconds;
};

Signal kickBody(const Voicing& v, const KickShape& k, uint32_t seed) {
  Signal s(bytesFor(k.seconds, v.rate, 2));
  Noise noise(seed);
  Biquad clickTone = Biquad::lowpass(noiseCeiling(v, 2200), 0.7, v.rate);
  double phase = 0;
  for (size_t n = 0; n < s.size(); ++n) {
    const double t = double(n) / v.rate;
    const double body = std::sin(kTwoPi * phase) * (1 - std::exp(-t / 0.0015)) * settle(t, k.decay, k.seconds);
    // Summing the frequency into a running phase, in cycles, keeps the sine continuous while its
    // pitch falls.
    phase += (k.baseHz + k.sweepHz * std::exp(-t / k.sweepTime)) / v.rate;
    const double click = clickTone.process(noise.next()) * std::exp(-t / 0.003) * k.click;
    // Dividing by tanh(drive) maps a body of ±1 back to ±1 whatever the drive, which must not be
    // 0. The click is added afterwards and so isn't saturated.
    s[n] = std::tanh(k.drive * body) / std::tanh(k.drive) + click;
  }
  return s;
}

// Noise through a highpass and a steep lowpass, shaped by `envelope`.
template <typename Envelope>
Signal filteredNoise(const Voicing& v, double seconds, double lowHz, double highHz, uint32_t seed, Envelope envelope) {
  Signal s(bytesFor(seconds, v.rate, 2));
  Noise noise(seed);
  // Each stage needs its own object because a Biquad carries its signal's history; the copies
  // start with empty state.
  Biquad hp1 = Biquad::highpass(lowHz, 0.7, v.rate), hp2 = hp1;
  const double top = noiseCeiling(v, highHz);
  Biquad lp1 = Biquad::lowpass(top, 0.7, v.rate), lp2 = lp1, lp3 = lp1;
  for (size_t n = 0; n < s.size(); ++n) {
    const double t = double(n) / v.rate;
    s[n] = lp3.process(lp2.process(lp1.process(hp2.process(hp1.process(noise.next()))))) * envelope(t);
  }
  return s;
}

}  // namespace

SampleData kick(const Voicing& v) {
  return oneShot(kickBody(v, {46, 120, 0.03, 0.13, 2.0, 0.35, 0.32}, 0x1F2E3D4Cu), v.rate);
}

SampleData kickSoft(const Voicing& v) {
  return oneShot(kickBody(v, {42, 70, 0.04, 0.17, 1.2, 0.08, 0.4}, 0x2B3C4D5Eu), v.rate);
}

SampleData snare(const Voicing& v) {
  const double seconds = 0.28;
  Signal s = filteredNoise(v, seconds, 600, 3300, 0x5A17C0DEu,
                           [&](double t) { return 0.9 * (1 - std::exp(-t / 0.001)) * settle(t, 0.085, seconds); });
  // The two drum-skin tones need no attack ramp, since a sine at phase 0 starts from zero. The
  // first glides from 185 × 1.15 ≈ 213 Hz down to 185 Hz, the second stays at 330 Hz.
  double phase1 = 0, phase2 = 0;
  for (size_t n = 0; n < s.size(); ++n) {
    const double t = double(n) / v.rate;
    s[n] += 0.6 * std::sin(kTwoPi * phase1) * std::exp(-t / 0.045) + 0.3 * std::sin(kTwoPi * phase2) * std::exp(-t / 0.03);
    phase1 += 185 * (1 + 0.15 * std::exp(-t / 0.01)) / v.rate;
    phase2 += 330 / v.rate;
  }
  return oneShot(s, v.rate);
}

SampleData hatClosed(const Voicing& v) {
  const double seconds = 0.07;
  // The envelope captures by reference, which holds because filteredNoise has finished with it
  // before it returns.
  return oneShot(filteredNoise(v, seconds, 2000, 3400, 0x0BADF00Du,
                               [&](double t) { return (1 - std::exp(-t / 0.0005)) * settle(t, 0.018, seconds); }),
                 v.rate);
}

SampleData hatOpen(const Voicing& v) {
  const double seconds = 0.3;
  return oneShot(filteredNoise(v, seconds, 1800, 3400, 0x0DDBA11u,
                               [&](double t) { return (1 - std::exp(-t / 0.0005)) * settle(t, 0.09, seconds); }),
                 v.rate);
}

// The 12 ms S-shaped rise takes the place of the hats' sub-millisecond attack, so the noise swells
// in rather than strikes.
SampleData brush(const Voicing& v) {
  const double seconds = 0.25;
  return oneShot(filteredNoise(v, seconds, 900, 3000, 0xB2B5C0DEu,
                               [&](double t) { return smoothStep(t, 0.012) * settle(t, 0.07, seconds); }),
                 v.rate);
}

SampleData shaker(const Voicing& v) {
  const double seconds = 0.1;
  return oneShot(filteredNoise(v, seconds, 2400, 3400, 0x5EED5EEDu,
                               [&](double t) { return smoothStep(t, 0.01) * settle(t, 0.03, seconds); }),
                 v.rate);
}

}  // namespace kv9::music
