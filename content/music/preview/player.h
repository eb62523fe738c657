#pragma once
// Plays a module the way the reader's player does: 8008 output bytes per
// second, 50.05 ticks per second (160 bytes each), nearest-sample playback at
// a step of 768·149/period in 8.8 fixed point, each channel mixed as
// (sample × volume) >> 8 into one unsigned 8-bit byte.

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "content/music/module.h"

namespace kv9::music {

constexpr int kOutputRate = 8008;
constexpr int kBytesPerTick = 160;
constexpr double kTicksPerSecond = double(kOutputRate) / kBytesPerTick;  // 50.05
constexpr int kDefaultSpeed = 6;

// How the song has come back to an earlier point.
enum class SongEnd { NotYet, Jump, EndOfOrder };

struct Voice {
  int sample = 0;          // last sample number, 0 before the first
  uint16_t period = 0;
  int volume = 0;          // 0 … 64
  uint32_t position = 0;   // source byte, 8.8 fixed point
  bool playing = false;
  uint8_t effect = 0;      // of the current row
  uint8_t param = 0;
};

class Player {
 public:
  // The module must outlive the player.
  explicit Player(const Module& module);

  // Plays one tick: the row's notes and effects on its first tick, slides on
  // the others; writes kBytesPerTick output bytes into `out`.
  void tick(std::span<uint8_t, kBytesPerTick> out);

  // Set once the song has jumped back (effect B to this or an earlier
  // position) or run past its last position; playing goes on either way.
  SongEnd end() const { return end_; }

  int position() const { return position_; }
  int row() const { return row_; }
  int speed() const { return speed_; }
  const Voice& voice(int channel) const { return voices_[static_cast<size_t>(channel)]; }

 private:
  void playRow();
  void slide();
  void mix(std::span<uint8_t, kBytesPerTick> out);
  void advance();
  int8_t nextByte(Voice& v) const;

  const Module* module_;
  std::array<Voice, kChannels> voices_{};
  int position_ = 0;
  int row_ = 0;
  int speed_ = kDefaultSpeed;
  int tickInRow_ = 0;
  int jumpTo_ = -1;
  bool breakRow_ = false;
  SongEnd end_ = SongEnd::NotYet;
};

struct PlayingTime {
  long ticks = 0;        // until the song first comes back to an earlier point
  SongEnd end = SongEnd::NotYet;  // NotYet: it did not within the limit
  double seconds() const { return double(ticks) / kTicksPerSecond; }
};

// Plays the song silently until it loops, for at most `limitTicks` ticks.
PlayingTime playingTime(const Module& module, long limitTicks = 50L * 60 * 30);

// Output bytes from the start until the song loops (at most `limitTicks`
// ticks), then `extraTicks` more to hear the loop's seam.
std::vector<uint8_t> render(const Module& module, long extraTicks = 0, long limitTicks = 50L * 60 * 30);

}  // namespace kv9::music
