#pragma once
// What the host that presents the machine keeps in the shared device block:
// the frame handed to the presenter, the headless script's position.
// Plain data only: the block is shared between processes.

#include <cstdint>

namespace kv9::pc {

struct HostState {
  uint8_t placeholder = 0;
};

}  // namespace kv9::pc
