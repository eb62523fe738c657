#pragma once
// The reader's graphics start-up (640×480, 16 colours) with its failure
// messages.

#include <cstdint>

namespace kv9::reader::startup {

// Starts the graphics library with the built-in EGA/VGA driver in `mode`,
// or ends the program with exit code 1 and a message.
void StartGraphics(int16_t driver, int16_t mode);

}  // namespace kv9::reader::startup
