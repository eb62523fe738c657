#pragma once
// The two choices over the title screen and the wait for one of them.

#include <cstdint>

namespace kv9::starter {

// "[1] Intro ansehen" at row 15 and "[2] Direkt zu KORVANTE" at row 17,
// column 30, yellow on black with a black border.
void ShowChoices();

// Polls the keyboard until the character 1 or 2 comes; every other key is
// read and dropped. Returns 1 or 2.
uint8_t WaitForChoice();

}  // namespace kv9::starter
