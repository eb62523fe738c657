#pragma once
// Text in the built-in 8×8 character set on the unchained pages.

#include <cstdint>
#include <string_view>

namespace kv9::intro::text {

// The colour of DrawText8x8X; only its low four bits are used.
extern uint8_t TextColour8x8;

// Character i covers x + 8i to x + 8i + 7 and y to y + 7 of DrawPage; a
// pixel for every set bit of its glyph. No clipping: callers keep the text
// on the page.
void DrawText8x8X(uint16_t x, uint16_t y, std::string_view text);

}  // namespace kv9::intro::text
