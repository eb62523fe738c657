#include "content/intro/sound_effects.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "content/music/synth/dsp.h"

namespace kv9::content::intro {
namespace {

using music::Biquad;
using music::Noise;
using music::Signal;

constexpr double kTwoPi = 2.0 * std::numbers::pi;

size_t samplesFor(double seconds, int rate) { return static_cast<size_t>(seconds * rate); }

}  // namespace

std::vector<int8_t> synthShot() {
  const double rate = kShotRate;
  Signal s(samplesFor(0.24, kShotRate));
  Noise noise(0x5C0751u);
  Biquad hiss = Biquad::bandpass(2600, 1.2, rate);
  double phase = 0;
  for (size_t n = 0; n < s.size(); ++n) {
    const double t = n / rate;
    // "Pschiu": the pitch falls fast from a high whistle to a low buzz.
    const double hz = 260 + 2600 * std::exp(-t / 0.045);
    phase += hz / rate;
    const double saw = 2 * (phase - std::floor(phase)) - 1;
    const double square = std::sin(kTwoPi * phase) > 0 ? 0.6 : -0.6;
    const double env = (1 - std::exp(-t / 0.002)) * std::exp(-t / 0.085);
    const double attack = hiss.process(noise.next()) * std::exp(-t / 0.02) * 1.5;
    s[n] = (0.6 * saw + 0.4 * square) * env + attack;
  }
  return music::toPcm(s);
}

std::vector<int8_t> synthExplosion() {
  const double rate = kExplosionRate;
  // 1.6 s, of which the scene plays 1.15 s; the rest is the rumble's quiet end.
  Signal s(samplesFor(1.6, kExplosionRate));
  Noise noise(0xB0047u), crackle(0xC4AC1Eu);
  Biquad body1 = Biquad::lowpass(1800, 0.7, rate), body2 = body1;
  Biquad rumble1 = Biquad::lowpass(220, 0.9, rate), rumble2 = rumble1;
  double phase = 0;
  for (size_t n = 0; n < s.size(); ++n) {
    const double t = n / rate;
    // The blast: bright noise whose brightness falls away.
    const double cutoff = 400 + 5000 * std::exp(-t / 0.12);
    body1 = Biquad::lowpass(cutoff, 0.7, rate).withStateOf(body1);
    body2 = Biquad::lowpass(cutoff, 0.7, rate).withStateOf(body2);
    const double blast = body2.process(body1.process(noise.next())) * std::exp(-t / 0.28);
    const double rumble = rumble2.process(rumble1.process(noise.next())) * 3.5 * std::exp(-t / 0.55);
    // The thump: a sine falling from 90 to 35 Hz.
    phase += (35 + 55 * std::exp(-t / 0.08)) / rate;
    const double thump = std::sin(kTwoPi * phase) * std::exp(-t / 0.18) * (1 - std::exp(-t / 0.003));
    // Debris: sparse clicks in the first half second.
    const double c = crackle.next();
    const double debris = (c > 0.985 && t < 0.6) ? (c - 0.985) * 40 * std::exp(-t / 0.3) : 0;
    s[n] = std::tanh(1.6 * (blast + rumble + 0.9 * thump + debris));
  }
  return music::toPcm(s);
}

std::vector<int8_t> synthClosing() {
  const double rate = kClosingRate;
  Signal s(samplesFor(1.8, kClosingRate));
  Noise noise(0xF0A7u);
  Biquad band = Biquad::bandpass(300, 2.0, rate);
  double phase = 0;
  for (size_t n = 0; n < s.size(); ++n) {
    const double t = n / rate;
    // The engine's note and the whoosh's band both rise as the ship climbs.
    const double hz = 110 * std::pow(2.0, t * 1.4);
    phase += hz / rate;
    band = Biquad::bandpass(std::min(3800.0, 300 * std::pow(2.0, t * 1.9)), 2.0, rate).withStateOf(band);
    const double whoosh = band.process(noise.next()) * 2.2;
    const double engine = std::sin(kTwoPi * phase) + 0.3 * std::sin(2 * kTwoPi * phase);
    const double env = std::min(1.0, t / 0.08) * std::exp(-std::max(0.0, t - 0.7) / 0.35);
    s[n] = (0.55 * engine + whoosh) * env;
  }
  return music::toPcm(s);
}

}  // namespace kv9::content::intro
