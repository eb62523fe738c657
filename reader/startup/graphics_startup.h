#pragma once
// The reader's graphics start-up (640×480, 16 colours) with its failure
// messages, and its wait for the vertical retrace.

#include <cstdint>

namespace kv9::reader::startup {

// Starts the graphics library with the built-in EGA/VGA driver in `mode`,
// or ends the program with exit code 1 and a message.
void StartGraphics(int16_t driver, int16_t mode);

// Returns at the start of a vertical retrace (bit 3 of 3DAh), so that a
// palette change falls outside the visible picture.
void WaitVerticalRetrace();

}  // namespace kv9::reader::startup
