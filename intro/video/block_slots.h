#pragma once
// Picture blocks in mode 13h: a rectangle of pixels saved from the screen
// and put back, kept in ten numbered slots (1-10).

#include <array>
#include <cstdint>
#include <vector>

namespace kv9::intro::video {

// Width × height pixel bytes, row by row, top row first; the same layout as
// a picture block file after its two size words.
struct PictureBlock {
  uint16_t width = 0;
  uint16_t height = 0;
  std::vector<uint8_t> pixels;
};

inline constexpr int kBlockSlotCount = 10;
// Slot n (1-10) is BlockSlots[n - 1].
extern std::array<PictureBlock, kBlockSlotCount> BlockSlots;

// The block of slot 1-10; another slot number is a run-time range error.
PictureBlock& BlockSlot(int slot);

// Every slot gets an empty block (width and height 0).
void ResetBlockSlots();
// The rectangle with corners (x1, y1) and (x2, y2), both inclusive, into the slot.
void GrabBlock(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int slot);
// The slot's block with its top left at (x, y); what falls outside the
// screen is not written.
void PutBlock(int16_t x, int16_t y, int slot);

}  // namespace kv9::intro::video
