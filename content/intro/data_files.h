#pragma once
// The intro's own binary formats, little-endian throughout:
// - a picture block file (kv9demo.bra): width, height (16 bits each), then
//   width × height colour indices, row by row from the top;
// - sprites.dat: ship, shot and four explosion sprites, each width, height
//   and width × height bytes in the planar sprite layout, then 256 palette
//   entries of red, green, blue as DAC values (0-63);
// - samples.dat: three records of a 16-bit length and that many bytes of
//   signed 8-bit PCM (shot, explosion, closing sound).

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "content/pictures/canvas.h"

namespace kv9::content::intro {

std::vector<uint8_t> encodeBlockFile(const pictures::Canvas& block);

// The planar sprite layout: four blocks one after the other, block b holding
// for each row the pixels of columns b, b + 4, b + 8, … below the width.
std::vector<uint8_t> planarSpriteBytes(const pictures::Canvas& sprite);
// The inverse, for reading a sprite back.
pictures::Canvas spriteFromPlanar(int width, int height, std::span<const uint8_t> bytes);

struct SpriteSet {
  pictures::Canvas ship, shot;
  std::array<pictures::Canvas, 4> explosions;  // explosion sprites 1-4
};

// Every sprite under 64 KiB; the palette is the ship's canvas palette, each
// component as its 6-bit DAC value. Throws std::invalid_argument otherwise.
std::vector<uint8_t> encodeSpritesFile(const SpriteSet& sprites);

// Throws std::invalid_argument for a sound of 64 KiB or more.
std::vector<uint8_t> encodeSamplesFile(std::span<const std::vector<int8_t>> sounds);

}  // namespace kv9::content::intro
