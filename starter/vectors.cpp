/*
 * Keeps one remembered handler address per listed interrupt, shared by both functions. SaveVectors
 * has to run first, because a swap before it would install the default-constructed address.
 */
#include "starter/vectors.h"

#include <array>
#include <cstdint>

#include "platform/hw/interrupt_vectors.h"

namespace kv9::starter {
namespace {

struct SavedVector {
  uint8_t number;
  pc::FarPtr address;
};

std::array<SavedVector, 1> saved = {SavedVector{0x1B, {}}};

}  // namespace

void SaveVectors() {
  for (SavedVector& v : saved) v.address = hw::getVector(v.number);
}

void SwapVectors() {
  for (SavedVector& v : saved) {
    const pc::FarPtr current = hw::getVector(v.number);
    hw::setVector(v.number, v.address);
    v.address = current;
  }
}

}  // namespace kv9::starter
