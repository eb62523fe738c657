#pragma once
// The song notation: a text file per song that the generator turns into a
// module. Tokens are separated by blanks; a token starting with '#' starts a
// comment. Directives, one per line:
//
//   title "korvante 9 - ..."        song name (printable ASCII, ≤ 20 bytes)
//   speed 6                         ticks per row, set on the first row
//   sample 1 bass 48 "name"         slot 1 … 31 plays instrument `bass`
//                                   (synthesised by the generator) at volume 48
//   sample 20 - "text"              a slot holding only a name
//   track NAME                      the cells that follow, on this and later
//                                   lines, are one channel's rows
//   pattern NAME C1 C2 C3 C4        four channels side by side, each a track,
//                                   or tracks one after another: `a,b*3,a+5`
//                                   (`+5`/`-12` transposes by semitones, `*3`
//                                   plays it three times); `-` is silence
//   order P1 P2 …                   positions, in play order (may repeat)
//   loop 1                          the position the song jumps back to at its end
//
// A cell is `NOTE SAMPLE EFFECT` — e.g. `C-2 01 C20` — with `---`, `..`,
// `...` for "none", a single `.` for an empty cell, `.7` for seven of them;
// `|` may separate bars and is skipped. Sample numbers are
// decimal, effects are tracker style: one hex digit and a hex parameter.
// A channel of 1, 2, 4, 8, 16 or 32 rows repeats to fill the pattern's 64.

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace kv9::music {

struct NotationError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct TrackCell {
  int note = -1;  // 0 (C-1) … 35 (B-3), -1 for none
  int sample = 0;
  uint8_t effect = 0;
  uint8_t param = 0;
  int line = 0;
};

struct Track {
  std::string name;
  std::vector<TrackCell> cells;
  int line = 0;
};

struct TrackRef {
  std::string track;
  int transpose = 0;
  int times = 1;
};

struct PatternDef {
  std::string name;
  std::array<std::vector<TrackRef>, 4> channels;  // empty: a silent channel
  int line = 0;
};

struct SampleDef {
  int slot = 0;            // 1 … 31
  std::string instrument;  // empty: a name-only slot
  int volume = 0;
  std::string name;
  int line = 0;
};

struct Song {
  std::string source;  // file name, for messages
  std::string title;
  int speed = 6;
  std::vector<SampleDef> samples;
  std::vector<Track> tracks;
  std::vector<PatternDef> patterns;
  std::vector<std::string> order;
  int loopPosition = 0;
  int loopLine = 0;
};

// Throws NotationError "SOURCE:LINE: what is wrong" for anything it cannot read.
Song parseSong(std::string_view text, std::string_view source);

}  // namespace kv9::music
