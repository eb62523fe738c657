#pragma once
// The interrupt vectors the starter's libraries hook (the text-screen
// library's Ctrl+Break note on INT 1Bh), so that a child program runs with
// the vectors as the starter found them.

namespace kv9::starter {

// Remembers the vectors as they are before the libraries start.
void SaveVectors();

// Exchanges the remembered vectors with the current ones: before a child
// runs (the starter's hooks come off) and after it (they go back on).
void SwapVectors();

}  // namespace kv9::starter
