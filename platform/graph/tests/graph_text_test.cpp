/*
 * Draws strings with outTextXY() and compares the screen pixel by pixel with the ROM font that the
 * library itself reads. The expected values thus follow the font supplied, and what is tested is
 * placement, scaling, rotation and clipping. Every test starts on a white screen, so a pixel that
 * is not part of a glyph must still read 15.
 */
#include <climits>
#include <string>

#include "platform/rom_fonts/rom_fonts.h"
#include "platform/graph/tests/graph_fixture.h"

namespace kv9::graph {
namespace {

class GraphTextTest : public testing::GraphFixture {
 protected:
  GraphTextTest() {
    setFillStyle(kSolidFill, 15);
    bar(0, 0, 639, 479);
  }
  static bool glyphBit(uint8_t ch, int row, int col) {
    // A glyph is 8 consecutive bytes, top row first, with the leftmost pixel in bit 7.
    return (rom_fonts::bios8x8()[ch * 8u + static_cast<unsigned>(row)] & (0x80 >> col)) != 0;
  }
  // The text's box holds the glyphs' pixels in the drawing colour and the
  // white background elsewhere.
  void expectText(int x, int y, const std::string& text, int colour) {
    // Holds for size 1 across only, where character i starts 8 × i pixels to the right of x.
    for (size_t i = 0; i < text.size(); ++i)
      for (int row = 0; row < 8; ++row)
        for (int col = 0; col < 8; ++col) {
          const int px = x + static_cast<int>(i) * 8 + col;
          const int expected = glyphBit(static_cast<uint8_t>(text[i]), row, col) ? colour : 15;
          ASSERT_EQ(getPixel(px, y + row), expected) << "character " << i << " row " << row << " col " << col;
        }
  }
};

TEST_F(GraphTextTest, GermanTitlesAreDrawnWithTheirGlyphs) {
  // The letters the titles need have glyphs of their own.
  for (auto [letter, base] : {std::pair<uint8_t, uint8_t>{0x84, 'a'}, {0x81, 'u'}, {0xE1, 'B'}, {0x9A, 'U'}}) {
    const auto glyph = rom_fonts::bios8x8().subspan(letter * 8u, 8);
    const auto plain = rom_fonts::bios8x8().subspan(base * 8u, 8);
    EXPECT_FALSE(std::equal(glyph.begin(), glyph.end(), plain.begin())) << static_cast<int>(letter);
  }
  setColor(4);
  // The literal is split because a hex escape takes every hex digit after it, and the following
  // "e" would be read as one.
  const std::string street = "Stra\xE1" "enzustandsbericht";
  const std::string translator = "\x9A" "bersetzer";
  scrambleRegisters();
  // 335 & 7 = 7, so each glyph row is spread over two plane bytes: one pixel in the first, seven
  // in the second.
  outTextXY(335, 300, street);  // not on a byte boundary
  outTextXY(48, 340, translator);
  expectText(335, 300, street, 4);
  expectText(48, 340, translator, 4);
  EXPECT_EQ(textWidth(street), 8 * 22);
  EXPECT_EQ(textHeight(street), 8);
  expectRegistersAsProgramsExpect();
}

TEST_F(GraphTextTest, LargerSizesScaleAndVerticalTextReadsUpwards) {
  setColor(1);
  setTextStyle(kDefaultFont, kHorizDir, 3);
  EXPECT_EQ(getTextSettings().size, 3);
  outTextXY(100, 100, "A");
  // Each glyph pixel becomes a 3 × 3 block, so dividing by 3 finds its source: x = 7 belongs to
  // column 2.
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 24; ++x)
      ASSERT_EQ(getPixel(100 + x, 100 + y), glyphBit('A', y / 3, x / 3) ? 1 : 15) << x << "," << y;

  setTextStyle(kDefaultFont, kVertDir, 1);
  outTextXY(200, 200, "AB");
  // The first character is at the bottom; the glyph's top row is the left column.
  for (int row = 0; row < 8; ++row)
    for (int col = 0; col < 8; ++col) {
      // With two characters the first cell starts at 200 + (2 - 1) × 8 = 208 and the second at
      // 200. Columns run upwards, hence 7 - col.
      ASSERT_EQ(getPixel(200 + row, 208 + 7 - col), glyphBit('A', row, col) ? 1 : 15);
      ASSERT_EQ(getPixel(200 + row, 200 + 7 - col), glyphBit('B', row, col) ? 1 : 15);
    }
}

TEST_F(GraphTextTest, OnlyTheBitmapFontIsBuiltIn) {
  // Font 3 is a valid number without a font behind it: the error is noted, yet the size of 2 is
  // stored with the default font.
  setTextStyle(3, kHorizDir, 2);
  EXPECT_EQ(graphResult(), kFontNotFound);
  EXPECT_EQ(getTextSettings().font, kDefaultFont);
  setTextStyle(25, kHorizDir, 1);
  EXPECT_EQ(graphResult(), kInvalidFontNum);
  EXPECT_EQ(getTextSettings().size, 2) << "an invalid font number changes nothing";
}

TEST_F(GraphTextTest, TextIsClippedAtTheScreenEdges) {
  setColor(2);
  const std::string longest(255, '\xDB');  // full blocks
  // The second character starts at x = 638, so its column 1 and row 3 land on the corner pixel
  // (639, 479).
  outTextXY(630, 476, longest);
  outTextXY(-100, -3, longest);
  outTextXY(0, 0, "");
  outTextXY(INT_MIN, INT_MAX, longest);
  EXPECT_EQ(getPixel(639, 479), 2);
  // Pixel (5, 0) is column 1, row 3 of character 13.
  EXPECT_EQ(getPixel(5, 0), glyphBit(0xDB, 3, 1) ? 2 : 15);
  // The text starts at y = -3, so its last row, 7, falls on y = 4.
  EXPECT_EQ(getPixel(5, 4), glyphBit(0xDB, 7, 1) ? 2 : 15);
  EXPECT_EQ(getPixel(5, 5), 15) << "below the text";
}

}  // namespace
}  // namespace kv9::graph
