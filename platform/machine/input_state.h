#pragma once
// Keyboard and mouse as they live in the shared device block: the physical
// keyboard, the mouse driver's state and the queue of host input events.
// Plain data only: the block is shared between processes.

#include <cstdint>

namespace kv9::pc {

struct InputState {
  uint8_t placeholder = 0;
};

}  // namespace kv9::pc
