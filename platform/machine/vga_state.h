#pragma once
// The VGA's registers and memory as they live in the shared device block.
// Plain data only: the block is shared between processes.

#include <cstdint>

namespace kv9::pc {

struct VgaState {
  uint8_t placeholder = 0;
};

}  // namespace kv9::pc
