#pragma once
// Single pixels: unchained (on DrawPage) and mode 13h. No clipping; the
// callers keep the positions on the screen.

#include <cstdint>

namespace kv9::intro::video {

// Plane x mod 4 of DrawPage at DrawPage·16000 + y·80 + x div 4.
void PutPixelX(uint16_t x, uint16_t y, uint8_t colour);
// Mode 13h at y·320 + x.
uint8_t GetPixel13(uint16_t x, uint16_t y);
void PutPixel13(uint16_t x, uint16_t y, uint8_t colour);

}  // namespace kv9::intro::video
