#pragma once
// Sprites for the unchained screen, stored plane by plane: block b (0-3)
// holds, row by row from the top, the pixels of columns b, b+4, b+8, …
// below the width; a sprite drawn at x has block b in plane (x + b) mod 4.
// The same layout as the sprites in sprites.dat. Pixel value 0 is
// transparent.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kv9::intro::video {

struct PlanarSprite {
  std::vector<uint8_t> pixels;  // width × height bytes, the four blocks one after the other
  uint16_t width = 0;
  uint16_t height = 0;
};

// Bytes in one row of block b: ⌈(width − b) / 4⌉.
size_t SpriteBlockRow(uint16_t width, int block);
// Where block b starts in the pixel buffer.
size_t SpriteBlockStart(uint16_t width, uint16_t height, int block);

// Fills `sprite` with the rectangle of the page at (x, y); the rectangle
// lies inside the page.
void GrabSprite(uint16_t page, uint16_t x, uint16_t y, uint16_t width, uint16_t height, PlanarSprite& sprite);
// Draws the sprite's non-zero pixels that fall on the screen (0-319 ×
// 0-199) into the page; leaves write mode 0 with all planes enabled behind.
void DrawSprite(uint16_t page, int16_t x, int16_t y, const PlanarSprite& sprite);

}  // namespace kv9::intro::video
