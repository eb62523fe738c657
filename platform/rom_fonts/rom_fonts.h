#pragma once
// The character sets in the emulated PC's ROMs: code page 437, 256 glyphs
// each, one byte per pixel row (top row first, leftmost pixel in bit 7),
// glyph after glyph. The video BIOS loads them into the VGA; the graphics
// library draws its text with the 8×8 one.

#include <cstdint>
#include <span>

namespace kv9::rom_fonts {

// The VGA's own 8×16 text font (80×25 text mode, BIOS text on 640×480 screens).
std::span<const uint8_t, 4096> bios8x16();
// The same design for 14-line cells (EGA 640×350 screens).
std::span<const uint8_t, 3584> bios8x14();
// The 8×8 font of the 320×200 modes and of the graphics library's text.
std::span<const uint8_t, 2048> bios8x8();

}  // namespace kv9::rom_fonts
