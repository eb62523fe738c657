#pragma once
// Waiting for the Sound Blaster DSP to take a byte.

#include <cstdint>

#include "platform/pc.h"

namespace kv9::reader::music {

// Reads the DSP write port until its bit 7 (busy) is 0, at most `reads`
// times; false when the DSP stayed busy.
inline bool WaitDspReady(uint16_t writePort, uint32_t reads) {
  for (uint32_t i = 0; i < reads; ++i) {
    if ((pc::portIn(writePort) & 0x80) == 0) return true;
  }
  return false;
}

}  // namespace kv9::reader::music
