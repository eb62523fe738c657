#pragma once
// The sound output as it lives in the shared device block: the signal of the
// Sound Blaster's DAC and the PC speaker, stamped with machine time.
// Plain data only: the block is shared between processes.

#include <cstdint>

namespace kv9::pc {

struct SoundState {
  uint8_t placeholder = 0;
};

}  // namespace kv9::pc
