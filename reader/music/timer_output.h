#pragma once
// Starting the loaded module on the timer interrupt.

#include <cstdint>

namespace kv9::reader::music {

// The start sequence after a successful load: song position 1, silent
// channels, the DSP's time constant, IRQ 0 and 1 enabled, ModuleTimerHandler
// on INT 8, the timer at the output rate, the speaker gate.
void StartPlayback(uint16_t port);

}  // namespace kv9::reader::music
