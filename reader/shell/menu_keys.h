#pragma once
// The menu's keys: the key test on the keyboard controller, and the
// keyboard navigation of the highlight bar and the pages.

namespace kv9::reader::input {

// True when the last scan code was a key going down; it then empties the
// BIOS keyboard buffer.
bool KeyIsDown();

// Handles at most one key; true when it was Enter, which has put the
// pointer onto the bar's entry.
bool KeyboardNavigate();

// Keeps only the newest key in the BIOS keyboard buffer.
void DropOlderKeys();

}  // namespace kv9::reader::input
