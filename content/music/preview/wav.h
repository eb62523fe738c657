#pragma once
// Unsigned 8-bit mono WAV files, for listening to rendered modules.

#include <cstdint>
#include <span>
#include <vector>

namespace kv9::music {

std::vector<uint8_t> wavFile(std::span<const uint8_t> samples, int rate);

}  // namespace kv9::music
