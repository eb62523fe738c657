#include "starter/vectors.h"

#include <array>
#include <cstdint>

#include "platform/pc.h"

namespace kv9::starter {
namespace {

struct SavedVector {
  uint8_t number;
  pc::FarPtr address;
};

std::array<SavedVector, 1> saved = {SavedVector{0x1B, {}}};

pc::FarPtr getVector(uint8_t number) {
  pc::Registers r;
  r.ax = static_cast<uint16_t>(0x3500 | number);
  pc::intr(0x21, r);
  return pc::FarPtr{r.es, r.bx};
}

void setVector(uint8_t number, pc::FarPtr address) {
  pc::Registers r;
  r.ax = static_cast<uint16_t>(0x2500 | number);
  r.ds = address.segment;
  r.dx = address.offset;
  pc::intr(0x21, r);
}

}  // namespace

void SaveVectors() {
  for (SavedVector& v : saved) v.address = getVector(v.number);
}

void SwapVectors() {
  for (SavedVector& v : saved) {
    const pc::FarPtr current = getVector(v.number);
    setVector(v.number, v.address);
    v.address = current;
  }
}

}  // namespace kv9::starter
