#pragma once
// GIF pictures for the intro: one 256-colour image with a global colour
// table of 256 entries, LZW-packed with a minimum code size of 8, codes
// growing to 12 bits and a clear code whenever the table is full.

#include <cstdint>
#include <vector>

#include "content/pictures/canvas.h"

namespace kv9::content::intro {

// Throws std::invalid_argument unless the canvas has 256 colours.
std::vector<uint8_t> encodeGif(const pictures::Canvas& image);

}  // namespace kv9::content::intro
