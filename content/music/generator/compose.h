#pragma once
// A song's module, complete: arranged from the notation, with every sample
// synthesised for the notes the song plays it at.

#include "content/music/module.h"
#include "content/music/notation.h"

namespace kv9::music {

// Throws NotationError for unknown instruments or samples that are never played.
Module composeModule(const Song& song);

}  // namespace kv9::music
