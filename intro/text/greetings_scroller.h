#pragma once
// Scene 4's pixel scroller along the bottom of the picture (mode 13h).

#include <cstdint>

namespace kv9::intro::text {

// The five greeting texts in 8x10.fon, one column of a character emerging
// at column 310 per frame while the band of rows 170-199 moves one pixel
// left, 9 frames per character. A key ends it at once (the key is read).
void GreetingsScroller(uint8_t colour);

}  // namespace kv9::intro::text
