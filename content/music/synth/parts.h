#pragma once
// What the instrument files share: the named instruments, and helpers that
// shape envelopes and turn signals into sample data.

#include <cstddef>

#include "content/music/synth/dsp.h"
#include "content/music/synth/instruments.h"

namespace kv9::music {

// Drums, played at one note each.
SampleData kick(const Voicing& v);
SampleData snare(const Voicing& v);
SampleData hatClosed(const Voicing& v);
SampleData hatOpen(const Voicing& v);
SampleData kickSoft(const Voicing& v);
SampleData brush(const Voicing& v);
SampleData shaker(const Voicing& v);

// Pitched tones.
SampleData bassPluck(const Voicing& v);
SampleData bassSoft(const Voicing& v);
SampleData leadPulse(const Voicing& v);
SampleData leadFlute(const Voicing& v);
SampleData arpPluck(const Voicing& v);
SampleData bell(const Voicing& v);     // C-2 sounds C4
SampleData bellLow(const Voicing& v);  // C-2 sounds C3

// Chords in one sample, root on the note played.
SampleData padMajor(const Voicing& v);
SampleData padMinor(const Voicing& v);
SampleData padSus(const Voicing& v);

// Cycles per byte of note C for a tuning of 32, 64, 128 or 256 bytes.
constexpr double cTuning(int bytesPerCycle) { return 1.0 / bytesPerCycle; }

// Falls from 1 like e^(-t/tau) and reaches exactly 0 at `end` seconds, so
// that a looped part after `end` sees a constant value.
double settle(double t, double tau, double end);

// Bytes for `seconds` at `rate`, rounded to a whole number of `unit` bytes.
size_t bytesFor(double seconds, double rate, size_t unit);

// A sample that plays once; its last milliseconds fade out to avoid a click.
SampleData oneShot(Signal signal, double rate);

// A sample whose bytes from `loopStart` to its end repeat; both even.
SampleData looped(const Signal& signal, size_t loopStart);

// Lowpass cutoff for noise drums: their band, kept under the player's limit
// at the fastest rate they are played at.
double noiseCeiling(const Voicing& v, double hz);

}  // namespace kv9::music
