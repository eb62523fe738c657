#pragma once
// A still of the shooter scene put together from sprites.dat's sprites, the
// credit lines in the built-in 8×8 font and the star background, for judging
// the sprites and the palette together.

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "content/intro/data_files.h"
#include "content/pictures/canvas.h"

namespace kv9::content::intro {

pictures::Canvas shooterStill(const SpriteSet& sprites, std::span<const uint8_t, 2048> font8x8,
                              std::span<const std::string_view> creditLines);

// The six sprites side by side on grey.
pictures::Canvas spriteSheet(const SpriteSet& sprites);

}  // namespace kv9::content::intro
