#pragma once
// Ordered dithering: a shade between two palette entries becomes a fixed
// pattern of both, so 16 colours give smooth gradients without noise.

#include <cstdint>
#include <span>

namespace kv9::pictures {

// The 8×8 Bayer threshold at (x, y), in (0, 1).
double bayer(int x, int y);

// The palette entry for shade t (0 = ramp.front(), 1 = ramp.back()) at (x, y):
// t falls between two neighbouring ramp entries and the threshold decides.
int dither(std::span<const uint8_t> ramp, double t, int x, int y);

}  // namespace kv9::pictures
