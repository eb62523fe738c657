#pragma once
// The video start and exit of the intro, the text-mode switch between
// scenes and the fixed pauses.

#include <cstdint>

namespace kv9::intro {

// Text mode 3 with the console window reset; between scenes it blanks the
// screen for a moment.
void TextMode3();
// Text mode 3, the text screen cleared, then mode 13h (MaxX 319, MaxY 199).
void IntroVideoStart();
// Text mode 3 and the end of the program with exit code 0.
[[noreturn]] void IntroExit();
// A busy wait of `ms` milliseconds of machine time.
void BusyDelay(uint32_t ms);

}  // namespace kv9::intro
