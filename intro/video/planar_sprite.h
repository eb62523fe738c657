#pragma once
// Sprites for the unchained screen, stored plane by plane in the planar
// sprite layout of sprites.dat (platform/formats/sprites_format.h: block b
// holds the columns b, b+4, b+8, …; planarBlockRow and planarBlockStart
// find a block): a sprite drawn at x has block b in plane (x + b) mod 4.
// Pixel value 0 is transparent.

#include <cstdint>
#include <vector>

namespace kv9::intro::video {

struct PlanarSprite {
  std::vector<uint8_t> pixels;  // width × height bytes, the four blocks one after the other
  uint16_t width = 0;
  uint16_t height = 0;
};

// Fills `sprite` with the rectangle of the page at (x, y); the rectangle
// lies inside the page.
void GrabSprite(uint16_t page, uint16_t x, uint16_t y, uint16_t width, uint16_t height, PlanarSprite& sprite);
// Draws the sprite's non-zero pixels that fall on the screen (0-319 ×
// 0-199) into the page; leaves write mode 0 with all planes enabled behind.
void DrawSprite(uint16_t page, int16_t x, int16_t y, const PlanarSprite& sprite);

}  // namespace kv9::intro::video
