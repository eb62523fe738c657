#pragma once
// The credits shooter's sprites.dat: six sprite records (the ship, the
// shot, explosion sprites 1-4), each the size header (size_header.h: the
// width W and the height H, 16 bits each) and W × H pixel bytes in the
// planar sprite layout, then the palette, 256 entries of red, green, blue,
// each a DAC value (0-63).
//
// The planar sprite layout: four blocks one after the other, block b
// (0-3) holding, row by row from the top, the pixels of columns b, b + 4,
// b + 8, … below the width, so that a sprite drawn at x has block b in
// plane (x + b) mod 4 of the unchained screen.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/formats/size_header.h"

namespace kv9::formats {

inline constexpr size_t kSpriteExplosions = 4;
inline constexpr size_t kSpriteRecords = 2 + kSpriteExplosions;
inline constexpr size_t kSpritesPaletteBytes = 768;
inline constexpr uint8_t kSpritesDacMax = 63;
// W × H is read as a 16-bit product: every sprite is smaller than 64 KiB.
inline constexpr uint32_t kSpriteMaxPixels = 0xFFFF;
inline constexpr int kPlanarBlocks = 4;

// Appends one record: the header, then `planar` (width × height bytes in the
// planar sprite layout).
void appendSpriteRecord(std::vector<uint8_t>& out, const SizeHeader& header, std::span<const uint8_t> planar);

// Bytes in one row of block b: ⌈(width − b) / 4⌉.
size_t planarBlockRow(uint16_t width, int block);
// Where block b starts among the sprite's bytes.
size_t planarBlockStart(uint16_t width, uint16_t height, int block);
// Pixels row by row from the top (width × height of them) into the planar
// layout, and back.
std::vector<uint8_t> planarFromRows(uint16_t width, uint16_t height, std::span<const uint8_t> rows);
std::vector<uint8_t> rowsFromPlanar(uint16_t width, uint16_t height, std::span<const uint8_t> planar);

}  // namespace kv9::formats
