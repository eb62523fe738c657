#pragma once
// The intro's own binary files from the content's pictures and sounds: the
// picture block file (kv9demo.bra), sprites.dat and samples.dat, in the
// layouts of platform/formats/ (block_file_format.h, sprites_format.h,
// samples_format.h).

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "content/pictures/canvas.h"
#include "platform/formats/sprites_format.h"

namespace kv9::content::intro {

std::vector<uint8_t> encodeBlockFile(const pictures::Canvas& block);

// A sprite in the planar sprite layout.
std::vector<uint8_t> planarSpriteBytes(const pictures::Canvas& sprite);
// The inverse, for reading a sprite back.
pictures::Canvas spriteFromPlanar(int width, int height, std::span<const uint8_t> bytes);

struct SpriteSet {
  pictures::Canvas ship, shot;
  std::array<pictures::Canvas, formats::kSpriteExplosions> explosions;  // explosion sprites 1-4
};

// Every sprite under 64 KiB; the palette is the ship's canvas palette, each
// component as its 6-bit DAC value. Throws std::invalid_argument otherwise.
std::vector<uint8_t> encodeSpritesFile(const SpriteSet& sprites);

// Throws std::invalid_argument for a sound of 64 KiB or more.
std::vector<uint8_t> encodeSamplesFile(std::span<const std::vector<int8_t>> sounds);

}  // namespace kv9::content::intro
