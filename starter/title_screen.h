#pragma once
// The title screen kv9start.scr: a memory image with a 7-byte header
// (marker, target segment, target offset, length) that is copied where the
// header says, into the colour text screen.

namespace kv9::starter {

// Puts the title screen onto the text screen without clearing it or setting
// a mode. A missing or unreadable file, or one whose bytes would land
// outside the colour text screen, ends the starter with a message.
void ShowTitleScreen();

}  // namespace kv9::starter
