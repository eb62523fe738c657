#pragma once
// A module played through the reader's own music code, as the magazine will
// play it: on a headless PC with a Sound Blaster at 220h the reader's loader
// reads the file and its timer interrupt mixes and steps the song, one
// interrupt at a time. What the generator and the checks learn about a song
// (how long it plays, which notes each sample sounds at, what it sounds like)
// comes from here.

#include <array>
#include <cstdint>
#include <map>
#include <vector>

#include "content/music/module.h"

namespace kv9::music {

// The reader plays at 8000 Hz: the timer divisor 149 gives 8008 interrupts a
// second, a tracker tick every 160 of them.
constexpr int kOutputRate = 8008;
constexpr int kBytesPerTick = 160;
constexpr double kTicksPerSecond = double(kOutputRate) / kBytesPerTick;  // 50.05
constexpr long kPlayLimitTicks = 50L * 60 * 30;                          // half an hour

struct SampleUse {
  std::map<uint16_t, long> ticksAtPeriod;  // ticks spent at each period
  bool played() const { return !ticksAtPeriod.empty(); }
  uint16_t lowestPeriod() const;  // the highest note
  uint16_t commonPeriod() const;  // the most played period
};

// Where the song first came back to a position at or before the one it left.
struct SongLoop {
  bool looped = false;  // false: not within the limit
  long ticks = 0;       // ticks played until then, with the last row's ticks
  int from = 0;         // the song position left (0-based)
  int to = 0;           // the position play went on at
  double seconds() const { return double(ticks) / kTicksPerSecond; }
};

// A row as the player read it.
struct PlayedRow {
  long tick = 0;          // ticks played before it
  int position = 0;       // song position (0-based)
  int pattern = 0;
  int row = 0;            // 0-63
  int speed = 0;          // ticks per row, once the row's effects are done
  double seconds() const { return double(tick) / kTicksPerSecond; }
};

struct Playback {
  SongLoop loop;
  std::vector<PlayedRow> rows;  // every row read until the loop
  // Index 0 is sample number 1. A channel counts towards its last sample
  // number from its first note on, until another sample number takes over.
  std::array<SampleUse, kSampleSlots> usage{};
  std::vector<uint8_t> output;  // the DSP's byte after every interrupt, when asked for
};

struct PlayError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Plays from the start until the song loops (at most `limitTicks` ticks),
// then `extraTicks` more into the output. Throws PlayError when the reader
// does not play the module.
Playback playThroughReader(const Module& module, bool keepOutput = false, long extraTicks = 0,
                           long limitTicks = kPlayLimitTicks);

}  // namespace kv9::music
