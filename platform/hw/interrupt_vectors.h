#pragma once
// Interrupt vectors through DOS (INT 21h functions 35h and 25h), as a
// program hooks an interrupt and puts the old handler back.

#include <cstdint>

#include "platform/pc.h"

namespace kv9::hw {

// Function 35h: the address vector `number` points to.
pc::FarPtr getVector(uint8_t number);
// Function 25h: points vector `number` at `address`.
void setVector(uint8_t number, pc::FarPtr address);

}  // namespace kv9::hw
