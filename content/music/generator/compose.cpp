/*
 * Completes a song's module in two steps: arrangeSong lays out the notes with empty samples, then
 * a play-through of that module shows at which periods each sample is used, and its instrument is
 * synthesised to suit them.
 */
#include "content/music/generator/compose.h"

#include "content/music/arrange.h"
#include "content/music/periods.h"
#include "content/music/playback.h"
#include "content/music/synth/instruments.h"

namespace kv9::music {

Module composeModule(const Song& song) {
  Module m = arrangeSong(song);
  const auto usage = playThroughReader(m).usage;
  for (const SampleDef& def : song.samples) {
    if (def.instrument.empty()) continue;
    const auto where = song.source + ":" + std::to_string(def.line) + ": ";
    const auto instrument = findInstrument(def.instrument);
    if (!instrument) throw NotationError(where + "unknown instrument '" + def.instrument + "'");
    const SampleUse& use = usage[static_cast<size_t>(def.slot - 1)];
    if (!use.played()) throw NotationError(where + "sample " + std::to_string(def.slot) + " is never played");
    // A period is inverse to its rate, so the second value, from the lowest period, is the highest
    // rate the sample is played at.
    const Voicing voicing{rateAtPeriod(use.commonPeriod()), rateAtPeriod(use.lowestPeriod())};
    SampleData data = (*instrument)(voicing);
    Sample& s = m.samples[static_cast<size_t>(def.slot - 1)];
    s.data = std::move(data.pcm);
    s.repeatStart = data.repeatStart;
    s.repeatLength = data.repeatLength;
  }
  return m;
}

}  // namespace kv9::music
