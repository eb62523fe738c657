#pragma once
// The magazine's own character set: code page 437, 256 glyphs, one byte per
// pixel row (top row first, leftmost pixel in bit 7), glyph after glyph.
// The PC's ROM fonts are platform/rom_fonts/rom_fonts.h.

#include <cstdint>
#include <span>

namespace kv9::fonts {

// The reader's square-cornered article font, loaded into the VGA at start.
std::span<const uint8_t, 4096> readerText8x16();

}  // namespace kv9::fonts
