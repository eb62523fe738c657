#include "platform/rtl/random.h"

#include "platform/rtl/runtime.h"

namespace kv9::rtl {
namespace {

// The seed steps by the golden-ratio constant and each step is mixed into
// a well-spread 32-bit value: every seed, 0 included, gives a full-period
// sequence.
uint32_t next() {
  uint32_t& seed = randSeed();
  seed += 0x9E3779B9u;
  uint32_t z = seed;
  z = (z ^ (z >> 16)) * 0x85EBCA6Bu;
  z = (z ^ (z >> 13)) * 0xC2B2AE35u;
  return z ^ (z >> 16);
}

}  // namespace

uint32_t& randSeed() { return Runtime::current().randSeed(); }

uint32_t random(uint32_t n) {
  if (n == 0) return 0;
  return static_cast<uint32_t>((uint64_t{next()} * n) >> 32);
}

double randomReal() { return next() / 4294967296.0; }

void randomize() {
  pc::Registers r;
  r.ax = 0x2C00;
  Runtime::current().machine().interrupt(0x21, r);
  randSeed() = (uint32_t{r.cx} << 16) | r.dx;
}

}  // namespace kv9::rtl
