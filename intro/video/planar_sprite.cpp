/*
 * Rectangles of an unchained page are copied into sprites stored plane by plane, and drawn back
 * without their zero pixels. GrabSprite and DrawSprite both go through the four blocks, select one
 * VGA plane for each and find its bytes with PlaneOffset, so the plane register is written once
 * per block and not once per pixel.
 */
#include "intro/video/planar_sprite.h"

#include <algorithm>
#include <span>

#include "intro/video/modes.h"
#include "intro/video/vga_ports.h"
#include "intro/video/video_memory.h"
#include "platform/formats/sprites_format.h"

namespace kv9::intro::video {
namespace {

constexpr int kScreenWidth = 320, kScreenHeight = 200;

uint16_t PlaneOffset(uint16_t page, int x, int y) {
  // x must not be negative: x / 4 rounds towards zero, so -1 would land on column 0's byte.
  return static_cast<uint16_t>(page * kPageSize + y * kUnchainedLine + x / 4);
}

}  // namespace

void GrabSprite(uint16_t page, uint16_t x, uint16_t y, uint16_t width, uint16_t height, PlanarSprite& sprite) {
  sprite.pixels.assign(size_t{width} * height, 0);
  sprite.width = width;
  sprite.height = height;
  for (int b = 0; b < 4; ++b) {
    const size_t row = formats::planarBlockRow(width, b);
    if (row == 0) continue;
    WriteIndexed(kGraphics, kGcReadMap, static_cast<uint8_t>((x + b) % 4));
    uint8_t* block = sprite.pixels.data() + formats::planarBlockStart(width, height, b);
    for (int r = 0; r < height; ++r)
      CopyFromVideo(PlaneOffset(page, x + b, y + r), std::span(block + r * row, row));
  }
}

void DrawSprite(uint16_t page, int16_t x, int16_t y, const PlanarSprite& sprite) {
  const int width = sprite.width, height = sprite.height;
  if (x > kScreenWidth - 1 || x + width <= 0 || y > kScreenHeight - 1 || y + height <= 0) return;
  if (sprite.pixels.size() < size_t(width) * height) return;  // a buffer that does not hold its sprite
  // In write mode 1 the VGA would store its latches and ignore the source bytes poked below.
  SetWriteModeNormal();
  const int firstRow = y < 0 ? -y : 0;
  // Inclusive: 6 rows at y = 197 give min(6, 3) - 1 = 2.
  const int lastRow = std::min(height, kScreenHeight - y) - 1;
  for (int b = 0; b < 4 && b < width; ++b) {
    const size_t row = formats::planarBlockRow(sprite.width, b);
    const uint8_t* block = sprite.pixels.data() + formats::planarBlockStart(sprite.width, sprite.height, b);
    // x + b may be negative: the plane is its remainder modulo 4 all the same.
    WriteIndexed(kSequencer, kSeqMapMask, static_cast<uint8_t>(1u << (((x + b) % 4 + 4) % 4)));
    for (int r = firstRow; r <= lastRow; ++r) {
      const uint8_t* source = block + r * row;
      for (size_t k = 0; k < row; ++k) {
        // With x = -3, block 1 falls on columns -2, 2, 6 and so on; the first is skipped, and the
        // rest share plane 2.
        const int screenX = x + b + 4 * static_cast<int>(k);
        if (screenX < 0 || screenX >= kScreenWidth || source[k] == 0) continue;
        pc::poke(kVideoSegment, PlaneOffset(page, screenX, y + r), source[k]);
      }
    }
  }
}

}  // namespace kv9::intro::video
