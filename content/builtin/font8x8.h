#pragma once
// The intro's built-in 8×8 character set: code page 437 layout in the intro's
// own letters, 256 glyphs of 8 bytes, one byte per pixel row (top row first,
// leftmost pixel in bit 7). Generated from content/intro/fonts/font8x8.

#include <array>
#include <cstdint>

namespace kv9::content {

extern const std::array<uint8_t, 256 * 8> Font8x8;

}  // namespace kv9::content
