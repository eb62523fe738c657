#pragma once
// Mixing one output byte from the four channels.

#include <cstdint>
#include <span>

#include "reader/music/engine_state.h"

namespace kv9::reader::music {

// Advances every channel that has data by its step, plays a pass to its end
// and then its loop (or falls silent), and sums the channels' bytes scaled
// by their volumes into one unsigned 8-bit output byte. `memory` is
// conventional memory, where the sample data lie.
uint8_t MixOutputByte(std::span<ChannelState, 4> channels, std::span<const uint8_t> memory);

}  // namespace kv9::reader::music
