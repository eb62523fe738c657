/*
 * Rectangles of the mode 13h screen are copied into numbered slots in memory and written back,
 * clipped, at a position of the caller's choice. GrabBlock and PutBlock reach the shared array
 * through BlockSlot, which checks the number first. Both take the line length from MaxX, so
 * SetVideoMode has to run before them.
 */
#include "intro/video/block_slots.h"

#include <algorithm>
#include <span>
#include <string>

#include "intro/video/modes.h"
#include "intro/video/video_memory.h"
#include "platform/rtl/run_error.h"

namespace kv9::intro::video {

std::array<PictureBlock, kBlockSlotCount> BlockSlots;

PictureBlock& BlockSlot(int slot) {
  if (slot < 1 || slot > kBlockSlotCount) rtl::runError(rtl::kRangeError, "block slot " + std::to_string(slot));
  return BlockSlots[static_cast<size_t>(slot - 1)];
}

void ResetBlockSlots() {
  for (PictureBlock& block : BlockSlots) block = PictureBlock{};
}

void GrabBlock(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int slot) {
  PictureBlock& block = BlockSlot(slot);
  const int width = x2 - x1 + 1, height = y2 - y1 + 1;
  // Emptied before the size check, so corners out of order leave an empty block and not the slot's
  // previous picture.
  block = PictureBlock{};
  if (width <= 0 || height <= 0) return;
  block.width = static_cast<uint16_t>(width);
  block.height = static_cast<uint16_t>(height);
  block.pixels.resize(size_t(width) * size_t(height));
  const int line = MaxX + 1;
  for (int r = 0; r < height; ++r) {
    // Offsets are 16-bit within the video segment, as the original's were.
    const auto offset = static_cast<uint16_t>((y1 + r) * line + x1);
    CopyFromVideo(offset, std::span(block.pixels).subspan(size_t(r) * size_t(width), size_t(width)));
  }
}

void PutBlock(int16_t x, int16_t y, int slot) {
  const PictureBlock& block = BlockSlot(slot);
  if (block.pixels.size() < size_t(block.width) * block.height) return;
  const int line = MaxX + 1;
  // Columns right of MaxX and rows below MaxY are not written; neither are
  // those left of 0 or above 0, which would land on other rows.
  const int firstColumn = std::max(0, -int{x});
  // A block 10 wide at x = 315 keeps columns 0 to 4: min(10, 319 + 1 - 315) = 5.
  const int lastColumn = std::min<int>(block.width, MaxX + 1 - x);
  const int firstRow = std::max(0, -int{y});
  const int lastRow = std::min<int>(block.height, MaxY + 1 - y);
  // Empty blocks end here too. Without this test the column count below could go negative and
  // become a huge size_t.
  if (firstColumn >= lastColumn) return;
  for (int r = firstRow; r < lastRow; ++r) {
    const auto offset = static_cast<uint16_t>((y + r) * line + x + firstColumn);
    CopyToVideo(offset, std::span(block.pixels)
                            .subspan(size_t(r) * block.width + size_t(firstColumn), size_t(lastColumn - firstColumn)));
  }
}

}  // namespace kv9::intro::video
