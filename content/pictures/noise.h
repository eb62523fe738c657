#pragma once
// Deterministic pseudo-random values for stars, grain and textures: the same
// inputs give the same picture on every machine and every build.

#include <cstdint>

namespace kv9::pictures {

// A well-mixed 32-bit hash of a position and a seed.
uint32_t hash(int x, int y, uint32_t seed);
// The hash as a value in [0, 1).
double random01(int x, int y, uint32_t seed);
// Smooth value noise in [0, 1): random values on a grid of `cell` pixels, blended.
double valueNoise(double x, double y, double cell, uint32_t seed);

}  // namespace kv9::pictures
