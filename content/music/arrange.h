#pragma once
// Lays a parsed song out as a module: tracks side by side into patterns,
// positions into pattern numbers, the speed on the first row and the jump
// back at the end. Sample slots get their names and volumes; their data is
// left empty for the synthesiser.

#include "content/music/module.h"
#include "content/music/notation.h"

namespace kv9::music {

// Throws NotationError (with the song's file and line) for references to
// missing tracks, patterns or samples, tracks of the wrong length, notes
// transposed out of range, unused patterns, a loop position past the end, or
// no free effect column for the speed or the jump.
Module arrangeSong(const Song& song);

}  // namespace kv9::music
