#pragma once
// Pseudo-random numbers from a 32-bit seed that is 0 when the program
// starts, so that an unseeded run always gives the same numbers.

#include <cstdint>

namespace kv9::rtl {

// The seed; a program may read or set it.
uint32_t& randSeed();
// An integer 0 to n-1 (0 for n = 0), uniformly distributed.
uint32_t random(uint32_t n);
// A real number in [0, 1).
double randomReal();
// Seeds the generator from the time of day (INT 21h 2Ch).
void randomize();

}  // namespace kv9::rtl
