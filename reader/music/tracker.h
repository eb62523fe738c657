#pragma once
// The tracker engine: one tick reads a row of notes (every speed-th tick)
// or applies the running effects (the other ticks).

#include <cstdint>
#include <span>

namespace kv9::reader::music {

// One tick; `memory` is conventional memory, where the patterns lie.
void RunTick(std::span<const uint8_t> memory);

// Makes `position` the song position and its pattern the current one, at
// its first note. Past the song's last position, or at an entry that names
// no loaded pattern, play goes on at position 1.
void EnterSongPosition(uint16_t position);

}  // namespace kv9::reader::music
