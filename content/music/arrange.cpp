/*
 * Turns a parsed song into a module and stops at the first broken rule, which fail throws with the
 * song's line. Each pattern is built channel by channel: fillChannel strings the referenced
 * tracks' rows together, has cellOf turn each into a transposed cell, and repeats the result down
 * the pattern. Then the order list is resolved to pattern numbers and checked. The speed and the
 * closing jump go in last, into free effect columns, because that step may add a pattern and
 * renumber the final position.
 */
#include "content/music/arrange.h"

#include <algorithm>
#include <map>

#include "content/music/periods.h"

namespace kv9::music {

namespace {

[[noreturn]] void fail(const Song& song, int line, const std::string& what) {
  throw NotationError(song.source + ":" + std::to_string(line) + ": " + what);
}

const Track* findTrack(const Song& song, const std::string& name) {
  for (const Track& t : song.tracks)
    if (t.name == name) return &t;
  return nullptr;
}

const SampleDef* findSample(const Song& song, int slot) {
  for (const SampleDef& s : song.samples)
    if (s.slot == slot) return &s;
  return nullptr;
}

// A negative note leaves the period at its default, and sample 0 names no sample. The range is
// checked after transposing: note 2 moved by -3 gives -1 and fails.
Cell cellOf(const Song& song, const PatternDef& def, const Track& track, const TrackCell& tc, int transpose) {
  Cell c;
  if (tc.note >= 0) {
    const int note = tc.note + transpose;
    if (note < 0 || note >= kNoteCount)
      fail(song, def.line, "pattern '" + def.name + "' transposes " + noteName(tc.note) + " of track '" + track.name +
                               "' out of C-1 … B-3");
    c.period = periodOf(note);
  }
  if (tc.sample != 0) {
    const SampleDef* s = findSample(song, tc.sample);
    // composeModule makes data only for samples with an instrument, so a row that names any other
    // slot is refused here.
    if (s == nullptr || s->instrument.empty())
      fail(song, tc.line, "sample " + std::to_string(tc.sample) + " has no instrument");
    c.sample = static_cast<uint8_t>(tc.sample);
  }
  c.effect = tc.effect;
  c.parameter = tc.param;
  return c;
}

void fillChannel(const Song& song, const PatternDef& def, int channel, Pattern& pattern) {
  const auto& refs = def.channels[static_cast<size_t>(channel)];
  if (refs.empty()) return;
  std::vector<Cell> cells;
  for (const TrackRef& ref : refs) {
    const Track* track = findTrack(song, ref.track);
    if (track == nullptr)
      fail(song, def.line, "pattern '" + def.name + "' uses track '" + ref.track + "', which is not defined");
    if (track->cells.empty()) fail(song, track->line, "track '" + track->name + "' has no rows");
    // The bound lets one pass run beyond 64 rows, so an overlong channel is noticed and not cut: a
    // 16-row track played 5 times reaches 80 rows and fails below, while stopping at exactly 64
    // would accept it.
    for (int i = 0; i < ref.times && cells.size() <= kRows; ++i)
      for (const TrackCell& tc : track->cells) cells.push_back(cellOf(song, def, *track, tc, ref.transpose));
  }
  // 16 rows divide 64 and are repeated four times; 48 rows leave a remainder of 16 and fail.
  if (kRows % cells.size() != 0) {
    const std::string what = refs.size() == 1 && refs[0].times == 1 ? "track '" + refs[0].track + "'"
                                                                    : "channel " + std::to_string(channel + 1) + " of pattern '" + def.name + "'";
    const int line = refs.size() == 1 && refs[0].times == 1 ? findTrack(song, refs[0].track)->line : def.line;
    fail(song, line, what + " has " + std::to_string(cells.size()) + " rows; a channel needs 1, 2, 4, 8, 16, 32 or 64");
  }
  for (int row = 0; row < kRows; ++row) pattern.at(row, channel) = cells[static_cast<size_t>(row) % cells.size()];
}

// Puts an effect into the first channel of `row` that has none.
bool putEffect(Pattern& pattern, int row, Effect effect, uint8_t param) {
  for (int ch = 0; ch < kChannels; ++ch) {
    Cell& c = pattern.at(row, ch);
    if (c.effect == 0 && c.parameter == 0) {
      c.effect = static_cast<uint8_t>(effect);
      c.parameter = param;
      return true;
    }
  }
  return false;
}

bool hasEffect(const Pattern& pattern, Effect effect) {
  return std::any_of(pattern.cells.begin(), pattern.cells.end(),
                     [&](const Cell& c) { return c.effect == static_cast<uint8_t>(effect); });
}

}  // namespace

Module arrangeSong(const Song& song) {
  Module m;
  m.title = song.title;
  for (const SampleDef& s : song.samples) {
    Sample& sample = m.samples[static_cast<size_t>(s.slot - 1)];
    sample.name = s.name;
    sample.volume = static_cast<uint8_t>(s.volume);
  }

  std::map<std::string, size_t> patternNumbers;
  for (const PatternDef& def : song.patterns) {
    Pattern p;
    for (int ch = 0; ch < kChannels; ++ch) fillChannel(song, def, ch, p);
    // The number is the index the pattern is about to get. A second definition of the same name
    // takes over the entry, which leaves the first one unplayed and so rejected below.
    patternNumbers[def.name] = m.patterns.size();
    m.patterns.push_back(p);
  }

  const int lastLine = song.loopLine;
  if (song.order.empty()) fail(song, lastLine, "the song has no order list");
  // One number stays free because the last position may need a copy of its pattern, which then
  // gets number 127 at most.
  if (song.patterns.size() > kOrderSlots - 1) fail(song, lastLine, "more than 127 patterns");
  if (song.order.size() > kOrderSlots) fail(song, lastLine, "more than 128 positions");
  std::vector<bool> used(m.patterns.size(), false);
  for (const std::string& name : song.order) {
    const auto it = patternNumbers.find(name);
    if (it == patternNumbers.end()) fail(song, lastLine, "the order list names pattern '" + name + "', which is not defined");
    m.order.push_back(static_cast<uint8_t>(it->second));
    used[it->second] = true;
  }
  for (size_t i = 0; i < used.size(); ++i)
    if (!used[i]) fail(song, song.patterns[i].line, "pattern '" + song.patterns[i].name + "' is never played");

  for (const Pattern& p : m.patterns)
    for (const Cell& c : p.cells)
      if (c.effect == static_cast<uint8_t>(Effect::Jump) && c.parameter >= m.order.size())
        fail(song, lastLine, "a jump to position " + std::to_string(c.parameter) + ", past the end of the order list");

  if (song.loopPosition >= static_cast<int>(m.order.size()))
    fail(song, song.loopLine, "the loop position is past the end of the order list");

  if (!putEffect(m.patterns[m.order.front()], 0, Effect::Speed, static_cast<uint8_t>(song.speed)))
    fail(song, lastLine, "no free effect on the first row for the speed");

  // The jump back goes on the last row of the last position; that pattern
  // gets a copy of its own when other positions play it too.
  uint8_t& last = m.order.back();
  // With 3 patterns and the order 0, 1, 2, 1, the copy becomes pattern 3 and the order 0, 1, 2, 3.
  // Without it the jump would already fire at position 1.
  if (std::count(m.order.begin(), m.order.end(), last) > 1) {
    m.patterns.push_back(m.patterns[last]);
    last = static_cast<uint8_t>(m.patterns.size() - 1);
  }
  // Taken only after push_back, which can move the patterns and leave an earlier reference
  // dangling.
  Pattern& end = m.patterns[last];
  // Either effect could leave the pattern before its last row, and the jump back would then not be
  // reached.
  if (hasEffect(end, Effect::Break) || hasEffect(end, Effect::Jump))
    fail(song, lastLine, "the last position's pattern must play to its end (no D or B in it)");
  if (!putEffect(end, kRows - 1, Effect::Jump, static_cast<uint8_t>(song.loopPosition)))
    fail(song, lastLine, "no free effect on the last row for the jump back");
  return m;
}

}  // namespace kv9::music
