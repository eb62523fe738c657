// The reader's font: its own shapes, and the checks every font passes.

#include "content/fonts/fonts.h"

#include <gtest/gtest.h>

#include <bit>

#include "platform/rom_fonts/tests/font_checks.h"

namespace kv9::fonts {
namespace {

using rom_fonts::testing::BoxDrawing;
using rom_fonts::testing::Distinct;
using rom_fonts::testing::FontView;

// The 16 is the glyph height: 256 glyphs of 16 rows make up the 4096 bytes of the table.
const FontView kReader{"readerText8x16", readerText8x16(), 16};
INSTANTIATE_TEST_SUITE_P(Fonts, BoxDrawing, ::testing::Values(kReader), rom_fonts::testing::fontName);
INSTANTIATE_TEST_SUITE_P(Fonts, Distinct, ::testing::Values(kReader), rom_fonts::testing::fontName);

// ---- the reader's square-cornered font ----

TEST(ReaderFont, ExactlyTheThreeBlankCodesAreBlank) {
  // The loop pins the three blank codes, the total pins the rest: 256 - 3 = 253, so another blank
  // glyph lowers the count and fails.
  int nonBlank = 0;
  for (int code = 0; code < 256; ++code) {
    const bool blank = kReader.blank(static_cast<uint8_t>(code));
    nonBlank += blank ? 0 : 1;
    if (code == 0x00 || code == 0x20 || code == 0xFF) {
      EXPECT_TRUE(blank) << code;
    }
  }
  EXPECT_EQ(nonBlank, 253);
}

// Takes the outer columns from the top inked row, then walks down the rows to see that both sides
// run through to the bottom.
TEST(ReaderFont, CapitalAIsAClosedRectangleWithACrossbar) {
  const auto [top, bottom] = kReader.inkRows('A');
  ASSERT_LT(top, bottom);
  const auto topRow = kReader.edgeColumns('A', top);
  // front() and back() below need at least one column.
  ASSERT_FALSE(topRow.empty());
  const int left = topRow.front();
  const int right = topRow.back();
  EXPECT_GE(right - left, 4);
  // A row has no gaps when its number of set columns equals its span: columns 1 to 6 need 6 - 1 +
  // 1 = 6 entries.
  EXPECT_EQ(static_cast<int>(topRow.size()), right - left + 1) << "top row set across";
  int crossbars = 0;
  for (int y = top; y <= bottom; ++y) {
    EXPECT_TRUE(kReader.pixel('A', left, y)) << "left side, row " << y;
    EXPECT_TRUE(kReader.pixel('A', right, y)) << "right side, row " << y;
    // The top row is left out, since it is full as well and would count as a second crossbar.
    if (y > top && static_cast<int>(kReader.edgeColumns('A', y).size()) == right - left + 1) ++crossbars;
  }
  EXPECT_EQ(crossbars, 1);
  EXPECT_TRUE(kReader.edgeColumns('A', bottom).size() < topRow.size()) << "open at the bottom";
}

// The notch shows as fewer set columns than the span: columns 1, 2, 5 and 6 are four in a width of
// six. The bottom edge must fill that same width.
TEST(ReaderFont, ZeroIsARectangleWithANotchInItsTopEdge) {
  const auto [top, bottom] = kReader.inkRows('0');
  const auto zeroTop = kReader.edgeColumns('0', top);
  const auto oTop = kReader.edgeColumns('O', kReader.inkRows('O').first);
  ASSERT_GE(zeroTop.size(), 2u);
  const int width = zeroTop.back() - zeroTop.front() + 1;
  EXPECT_LT(static_cast<int>(zeroTop.size()), width) << "notch: a gap inside the top edge";
  EXPECT_EQ(static_cast<int>(oTop.size()), oTop.back() - oTop.front() + 1) << "O has a closed top";
  const auto zeroBottom = kReader.edgeColumns('0', bottom);
  EXPECT_EQ(static_cast<int>(zeroBottom.size()), width) << "square bottom edge";
  EXPECT_NE(kReader.rows('0'), kReader.rows('O'));
}

TEST(ReaderFont, FullBlockHasAFewHoles) {
  int holes = 0;
  // Each row byte adds its clear bits, so 0xFF adds none and 0xFE adds one; out of 128 pixels
  // between 1 and 8 must be clear.
  for (uint8_t row : kReader.glyph(0xDB)) holes += 8 - std::popcount(row);
  EXPECT_GE(holes, 1);
  EXPECT_LE(holes, 8);
}

}  // namespace
}  // namespace kv9::fonts
