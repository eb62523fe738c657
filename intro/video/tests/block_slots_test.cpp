// Picture blocks in mode 13h: the round trip, clipping at the screen's
// edges, empty slots and slot numbers out of range.

#include <gtest/gtest.h>

#include "intro/testing/intro_fixture.h"
#include "intro/video/block_slots.h"
#include "intro/video/modes.h"
#include "intro/video/pixels.h"

namespace kv9::intro::video {
namespace {

using BlockSlotsTest = testing::IntroFixture;

// Neighbours differ by 3 across and by 7 down, modulo 256, so a copy shifted by one pixel does not
// match.
uint8_t Pattern(int x, int y) { return static_cast<uint8_t>(x * 3 + y * 7); }

void DrawPattern() {
  for (uint16_t y = 0; y < 200; ++y)
    for (uint16_t x = 0; x < 320; ++x) PutPixel13(x, y, Pattern(x, y));
}

TEST_F(BlockSlotsTest, GrabBlockThenPutBlockAtTheSamePlaceLeavesTheScreen) {
  RunIntroPiece([&] {
    SetVideoMode(0x13);
    DrawPattern();
    // Both corners count: 310 - 230 + 1 = 81 columns and 170 - 100 + 1 = 71 rows.
    GrabBlock(230, 100, 310, 170, 1);
    EXPECT_EQ(BlockSlot(1).width, 81);
    EXPECT_EQ(BlockSlot(1).height, 71);
    EXPECT_EQ(BlockSlot(1).pixels[0], Pattern(230, 100));
    EXPECT_EQ(BlockSlot(1).pixels[81 * 71 - 1], Pattern(310, 170));
    PutBlock(230, 100, 1);
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 320; ++x) ASSERT_EQ(Pixel13(x, y), Pattern(x, y)) << x << "," << y;
  });
}

TEST_F(BlockSlotsTest, PutBlockWritesOnlyWhatFallsOnTheScreen) {
  RunIntroPiece([&] {
    SetVideoMode(0x13);
    // Grabbed before DrawPattern, while the screen still holds the zeros of the mode set.
    GrabBlock(0, 0, 9, 9, 3);  // black
    DrawPattern();
    // Columns and rows 0 to 4 of the block show here; at (-5, -5) it is columns and rows 5 to 9.
    PutBlock(315, 195, 3);
    PutBlock(-5, -5, 3);
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 320; ++x) {
        const bool covered = (x >= 315 && y >= 195) || (x < 5 && y < 5);
        ASSERT_EQ(Pixel13(x, y), covered ? 0 : Pattern(x, y)) << x << "," << y;
      }
  });
}

TEST_F(BlockSlotsTest, ResetSlotsAreEmptyAndPutNothing) {
  RunIntroPiece([&] {
    SetVideoMode(0x13);
    DrawPattern();
    // Gives the reset a real block of 21 × 21 pixels to clear.
    GrabBlock(0, 0, 20, 20, 10);
    ResetBlockSlots();
    for (int slot = 1; slot <= 10; ++slot) EXPECT_EQ(BlockSlot(slot).width * BlockSlot(slot).height, 0);
    DrawPattern();
    SetVideoMode(0x13);
    PutBlock(0, 0, 10);
    EXPECT_EQ(Pixel13(0, 0), 0);
    GrabBlock(5, 5, 4, 9, 2);  // corners out of order: an empty block
    // 4 - 5 + 1 = 0 columns, so GrabBlock returns before it sets a size, although the rows 5 to 9
    // are in order.
    EXPECT_EQ(BlockSlot(2).width, 0);
  });
}

TEST_F(BlockSlotsTest, ASlotNumberOutOfRangeIsARangeError) {
  // PutBlock looks up the slot before it uses the screen size, so the error comes without a mode
  // set.
  EXPECT_EQ(RunIntroPiece([] { PutBlock(0, 0, 11); }), 201);
  EXPECT_NE(Output().find("Runtime error 201"), std::string::npos) << Output();
}

}  // namespace
}  // namespace kv9::intro::video
