// Chord pads: a whole chord in one sample, so that one channel carries the
// harmony. Each chord tone is a soft saw with a slightly detuned twin; the
// loop holds a whole number of cycles of every partial, so it repeats
// seamlessly while the twins beat slowly against each other.

#include <cmath>
#include <initializer_list>
#include <numbers>

#include "content/music/synth/parts.h"

namespace kv9::music {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr int kBytesPerRootCycle = 128;
constexpr int kRootCycles = 120;  // per loop: fine enough to round chord tones within 3 cents
constexpr size_t kLoopBytes = size_t(kBytesPerRootCycle) * kRootCycles;

struct ChordTone {
  int semitones;  // above the root
  double level;
};

SampleData padChord(const Voicing& v, std::initializer_list<ChordTone> tones, uint32_t seed) {
  const size_t attack = bytesFor(0.5, v.rate, 2);
  const double attackSeconds = double(attack) / v.rate;
  Signal s(attack + kLoopBytes, 0.0);
  Noise phases(seed);
  for (const ChordTone& tone : tones) {
    const int cycles = static_cast<int>(std::lround(kRootCycles * std::pow(2.0, tone.semitones / 12.0)));
    for (int twin = 0; twin < 2; ++twin) {
      const double level = tone.level * (twin == 0 ? 1.0 : 0.7);
      const int loopCycles = cycles + twin;
      for (int k = 1;; ++k) {
        const double cyclesPerByte = double(k * loopCycles) / double(kLoopBytes);
        const double gain = bandGain(cyclesPerByte * v.maxRate);
        if (gain == 0.0) break;
        const double hz = cyclesPerByte * v.rate;
        const double amp = gain * level / std::pow(k, 1.6) / std::sqrt(1 + std::pow(hz / 1100, 4));
        // Upper harmonics swell and ebb once per loop, like a slowly moving filter.
        const double sway = k > 2 ? 0.35 : 0.0;
        const double turn = phases.next();
        addSine(s, cyclesPerByte, phases.next(), v.rate, [&](double t) {
          const double inLoop = (t - attackSeconds) / (double(kLoopBytes) / v.rate);
          return amp * smoothStep(t, attackSeconds) * (1 + sway * std::sin(kTwoPi * (inLoop + turn)));
        });
      }
    }
  }
  return looped(s, attack);
}

}  // namespace

SampleData padMajor(const Voicing& v) { return padChord(v, {{0, 1.0}, {7, 0.7}, {12, 0.6}, {16, 0.55}}, 0x70A1u); }

SampleData padMinor(const Voicing& v) { return padChord(v, {{0, 1.0}, {7, 0.7}, {12, 0.6}, {15, 0.55}}, 0x70A2u); }

SampleData padSus(const Voicing& v) { return padChord(v, {{0, 1.0}, {7, 0.7}, {12, 0.6}, {14, 0.5}}, 0x70A3u); }

}  // namespace kv9::music
