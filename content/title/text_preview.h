#pragma once
// A picture of a text screen as the VGA shows it: 8×16 character cells in
// the sixteen text colours. Block, shade and box characters are drawn
// exactly; letters come from the caption font.

#include <array>
#include <cstdint>

#include "content/pictures/canvas.h"
#include "content/title/text_screen.h"

namespace kv9::title {

// The 8×16 bitmap of a code page 437 character (bit 7 is the left pixel).
std::array<uint8_t, 16> cellGlyph(uint8_t character);

// 640×400 pixels, palette index = text colour.
pictures::Canvas renderScreen(const TextScreen& screen);

}  // namespace kv9::title
