// The ROM fonts: the checks every font passes, and the German letters of
// the 8×8 font and the 8×14 font's relation to the 8×16 one.

#include "platform/rom_fonts/rom_fonts.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>

#include "platform/rom_fonts/tests/font_checks.h"

namespace kv9::rom_fonts::testing {
namespace {

const FontView kBios16{"bios8x16", bios8x16(), 16};
const FontView kBios14{"bios8x14", bios8x14(), 14};
const FontView kBios8{"bios8x8", bios8x8(), 8};

const std::array<FontView, 3> kRomFonts = {kBios16, kBios14, kBios8};
INSTANTIATE_TEST_SUITE_P(Fonts, BoxDrawing, ::testing::ValuesIn(kRomFonts), fontName);
INSTANTIATE_TEST_SUITE_P(Fonts, Distinct, ::testing::ValuesIn(kRomFonts), fontName);

// ---- the 8×8 font's German letters ----

// Runs of set pixels in a row: two for a pair of umlaut dots.
int runs(uint8_t row) { return std::popcount(static_cast<uint8_t>(row & ~(row >> 1))); }

TEST(Bios8x8, UmlautsCarryTwoDotsAboveTheirLetter) {
  struct Case {
    uint8_t umlaut;
    uint8_t base;
  };
  for (const Case c : {Case{0x84, 'a'}, Case{0x94, 'o'}, Case{0x81, 'u'}, Case{0x8E, 'A'}, Case{0x99, 'O'},
                       Case{0x9A, 'U'}}) {
    SCOPED_TRACE(::testing::Message() << std::hex << int(c.umlaut));
    EXPECT_NE(kBios8.rows(c.umlaut), kBios8.rows(c.base));
    EXPECT_EQ(runs(kBios8.glyph(c.umlaut)[0]), 2) << "two dots in the top row";
    EXPECT_EQ(kBios8.glyph(c.umlaut)[7], 0) << "nothing in the descender row";
  }
  // Lower case keeps its letter and a clear row under the dots.
  for (uint8_t base : {uint8_t{'a'}, uint8_t{'o'}, uint8_t{'u'}}) {
    const uint8_t umlaut = base == 'a' ? 0x84 : base == 'o' ? 0x94 : 0x81;
    EXPECT_EQ(kBios8.glyph(umlaut)[1], 0);
    for (int y = 2; y < 8; ++y) EXPECT_EQ(kBios8.glyph(umlaut)[static_cast<size_t>(y)], kBios8.glyph(base)[static_cast<size_t>(y)]);
  }
}

TEST(Bios8x8, CapitalUmlautsDifferFromTheSmallOnes) {
  EXPECT_NE(kBios8.rows(0x8E), kBios8.rows(0x84));  // Ä ä
  EXPECT_NE(kBios8.rows(0x99), kBios8.rows(0x94));  // Ö ö
  EXPECT_NE(kBios8.rows(0x9A), kBios8.rows(0x81));  // Ü ü
  // A capital's body is taller than the small letter's.
  for (uint8_t code : {uint8_t{0x8E}, uint8_t{0x99}, uint8_t{0x9A}}) {
    int bodyRows = 0;
    for (int y = 1; y < 8; ++y) bodyRows += kBios8.glyph(code)[static_cast<size_t>(y)] ? 1 : 0;
    EXPECT_GE(bodyRows, 6) << std::hex << int(code);
  }
}

TEST(Bios8x8, SharpSIsNotB) {
  EXPECT_NE(kBios8.rows(0xE1), kBios8.rows('B'));
  EXPECT_NE(kBios8.rows(0xE1), kBios8.rows('b'));
  EXPECT_NE(kBios8.rows(0xE1), kBios8.rows('8'));
}

// ---- the 8×14 font is the 8×16 design ----

TEST(Bios8x14, LettersAndDigitsAreThe8x16OnesWithoutTheSpareRows) {
  for (int code = '0'; code <= 'z'; ++code) {
    const auto c = static_cast<uint8_t>(code);
    for (int y = 0; y < 14; ++y) {
      EXPECT_EQ(kBios14.glyph(c)[static_cast<size_t>(y)], kBios16.glyph(c)[static_cast<size_t>(y + 1)])
          << std::hex << code << " row " << y;
    }
  }
}

}  // namespace
}  // namespace kv9::rom_fonts::testing
