#pragma once
// The intro's two 320×200×256 screens: mode 13h (one byte per pixel at
// y·320 + x) and the unchained mode with four pages of 16000 bytes (pixel
// (x, y) of page p in plane x mod 4 at p·16000 + y·80 + x div 4); page
// switching, the retrace wait that paces every animation, and the write
// modes of the latch copy.

#include <cstdint>

namespace kv9::intro::video {

inline constexpr uint16_t kPageSize = 16000;  // bytes per plane of one unchained page
inline constexpr uint16_t kUnchainedLine = 80;  // bytes per plane of one line

// 319 and 199 after SetVideoMode; MaxX + 1 is the line length of the block copies.
extern uint16_t MaxX, MaxY;
// The unchained page PutPixelX draws into (0-3); 0 at program start.
extern uint16_t DrawPage;

// BIOS mode set (INT 10h function 00h); MaxX := 319, MaxY := 199.
void SetVideoMode(uint8_t mode);
// Mode 13h reprogrammed: chain-4 off, odd/even off, all four planes cleared,
// byte addressing with 80 bytes per line.
void EnterModeX();
// The display starts at page × 16000 from the next frame on.
void ShowPage(uint16_t page);
// Returns at the start of a vertical retrace, never in the middle of one.
void WaitRetrace();
// Write mode 1, all planes: each byte written stores the four latches the
// last read filled (one byte moved copies four pixels).
void SetWriteModeCopy();
// Write mode 0, all planes.
void SetWriteModeNormal();

}  // namespace kv9::intro::video
