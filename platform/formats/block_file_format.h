#pragma once
// The intro's picture block file (kv9demo.bra): the size header
// (size_header.h: the width and the height, 16 bits each), then width ×
// height colour indices, one a byte, row by row from the top. It is the
// intro's picture block as it stands in memory.

#include <cstdint>
#include <span>
#include <vector>

#include "platform/formats/size_header.h"

namespace kv9::formats {

// The whole file: the header, then `pixels` (the header's width × height of
// them, row by row).
std::vector<uint8_t> encodeBlockFile(const SizeHeader& header, std::span<const uint8_t> pixels);

}  // namespace kv9::formats
