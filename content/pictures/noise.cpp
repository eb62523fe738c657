/*
 * Derives all values from position and seed alone, with no stored state, so painters can ask for
 * pixels in any order.
 */
#include "content/pictures/noise.h"

#include <cmath>

namespace kv9::pictures {

uint32_t hash(int x, int y, uint32_t seed) {
  uint32_t h = seed * 0x9E3779B9u;
  h ^= static_cast<uint32_t>(x) * 0x85EBCA6Bu;
  h = (h << 13) | (h >> 19);
  h ^= static_cast<uint32_t>(y) * 0xC2B2AE35u;
  h ^= h >> 16;
  h *= 0x7FEB352Du;
  h ^= h >> 15;
  h *= 0x846CA68Bu;
  h ^= h >> 16;
  return h;
}

// The top 24 bits divided by 2^24 fit a double exactly and stay below 1.
double random01(int x, int y, uint32_t seed) { return (hash(x, y, seed) >> 8) / double(1u << 24); }

double valueNoise(double x, double y, double cell, uint32_t seed) {
  const double gx = x / cell, gy = y / cell;
  const double fx = std::floor(gx), fy = std::floor(gy);
  const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
  double u = gx - fx, v = gy - fy;
  // Smoothing the weights flattens the slope at grid points, which avoids visible creases between
  // cells.
  u = u * u * (3 - 2 * u);
  v = v * v * (3 - 2 * v);
  double a = random01(ix, iy, seed), b = random01(ix + 1, iy, seed);
  double c = random01(ix, iy + 1, seed), d = random01(ix + 1, iy + 1, seed);
  return (a + (b - a) * u) * (1 - v) + (c + (d - c) * u) * v;
}

}  // namespace kv9::pictures
