/*
 * Single pixels are poked into and peeked from the video segment at offsets cut to 16 bits.
 */
#include "intro/video/pixels.h"

#include "intro/video/modes.h"
#include "intro/video/vga_ports.h"
#include "intro/video/video_memory.h"

namespace kv9::intro::video {
namespace {

uint16_t Offset13(uint16_t x, uint16_t y) { return static_cast<uint16_t>(y * 320u + x); }

}  // namespace

void PutPixelX(uint16_t x, uint16_t y, uint8_t colour) {
  // The mask stays on this one plane after the call.
  WriteIndexed(kSequencer, kSeqMapMask, static_cast<uint8_t>(1u << (x & 3)));
  // Pixel (5, 7) of page 1 is at 16000 + 560 + 1 = 16561, in plane 1.
  pc::poke(kVideoSegment, static_cast<uint16_t>(DrawPage * kPageSize + y * kUnchainedLine + x / 4), colour);
}

uint8_t GetPixel13(uint16_t x, uint16_t y) { return pc::peek(kVideoSegment, Offset13(x, y)); }

void PutPixel13(uint16_t x, uint16_t y, uint8_t colour) { pc::poke(kVideoSegment, Offset13(x, y), colour); }

}  // namespace kv9::intro::video
