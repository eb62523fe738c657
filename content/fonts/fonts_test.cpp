#include "content/fonts/fonts.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <ostream>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace kv9::fonts {
namespace {

struct FontView {
  const char* name;
  std::span<const uint8_t> bytes;
  int height;

  std::span<const uint8_t> glyph(uint8_t code) const {
    return bytes.subspan(static_cast<size_t>(code) * static_cast<size_t>(height), static_cast<size_t>(height));
  }
  bool pixel(uint8_t code, int x, int y) const { return (glyph(code)[static_cast<size_t>(y)] >> (7 - x)) & 1; }
  bool blank(uint8_t code) const {
    for (uint8_t row : glyph(code)) {
      if (row) return false;
    }
    return true;
  }
  std::vector<uint8_t> rows(uint8_t code) const { return {glyph(code).begin(), glyph(code).end()}; }
  // Rows where column x is set, or columns where row y is set: the places a
  // line crosses one edge of the cell.
  std::vector<int> edgeRows(uint8_t code, int x) const {
    std::vector<int> out;
    for (int y = 0; y < height; ++y) {
      if (pixel(code, x, y)) out.push_back(y);
    }
    return out;
  }
  std::vector<int> edgeColumns(uint8_t code, int y) const {
    std::vector<int> out;
    for (int x = 0; x < 8; ++x) {
      if (pixel(code, x, y)) out.push_back(x);
    }
    return out;
  }
  // First and last row holding any pixel.
  std::pair<int, int> inkRows(uint8_t code) const {
    int top = height;
    int bottom = -1;
    for (int y = 0; y < height; ++y) {
      if (glyph(code)[static_cast<size_t>(y)]) {
        top = std::min(top, y);
        bottom = y;
      }
    }
    return {top, bottom};
  }
};

void PrintTo(const FontView& f, std::ostream* os) { *os << f.name; }

const FontView kBios16{"bios8x16", bios8x16(), 16};
const FontView kBios14{"bios8x14", bios8x14(), 14};
const FontView kBios8{"bios8x8", bios8x8(), 8};
const FontView kReader{"readerText8x16", readerText8x16(), 16};

const std::array<FontView, 4> kAllFonts = {kBios16, kBios14, kBios8, kReader};

// ---- the reader's square-cornered font ----

TEST(ReaderFont, ExactlyTheThreeBlankCodesAreBlank) {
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

TEST(ReaderFont, CapitalAIsAClosedRectangleWithACrossbar) {
  const auto [top, bottom] = kReader.inkRows('A');
  ASSERT_LT(top, bottom);
  const auto topRow = kReader.edgeColumns('A', top);
  ASSERT_FALSE(topRow.empty());
  const int left = topRow.front();
  const int right = topRow.back();
  EXPECT_GE(right - left, 4);
  EXPECT_EQ(static_cast<int>(topRow.size()), right - left + 1) << "top row set across";
  int crossbars = 0;
  for (int y = top; y <= bottom; ++y) {
    EXPECT_TRUE(kReader.pixel('A', left, y)) << "left side, row " << y;
    EXPECT_TRUE(kReader.pixel('A', right, y)) << "right side, row " << y;
    if (y > top && static_cast<int>(kReader.edgeColumns('A', y).size()) == right - left + 1) ++crossbars;
  }
  EXPECT_EQ(crossbars, 1);
  EXPECT_TRUE(kReader.edgeColumns('A', bottom).size() < topRow.size()) << "open at the bottom";
}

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
  for (uint8_t row : kReader.glyph(0xDB)) holes += 8 - std::popcount(row);
  EXPECT_GE(holes, 1);
  EXPECT_LE(holes, 8);
}

// ---- box drawing ----

// Arms of B3h-DAh from their Unicode names: up, down, left, right as
// 0 none, 1 light (single), 2 double.
struct BoxCase {
  uint8_t code;
  const char* arms;
};
constexpr BoxCase kBoxes[] = {
    {0xB3, "1100"}, {0xB4, "1110"}, {0xB5, "1120"}, {0xB6, "2210"}, {0xB7, "0210"}, {0xB8, "0120"},
    {0xB9, "2220"}, {0xBA, "2200"}, {0xBB, "0220"}, {0xBC, "2020"}, {0xBD, "2010"}, {0xBE, "1020"},
    {0xBF, "0110"}, {0xC0, "1001"}, {0xC1, "1011"}, {0xC2, "0111"}, {0xC3, "1101"}, {0xC4, "0011"},
    {0xC5, "1111"}, {0xC6, "1102"}, {0xC7, "2201"}, {0xC8, "2002"}, {0xC9, "0202"}, {0xCA, "2022"},
    {0xCB, "0222"}, {0xCC, "2202"}, {0xCD, "0022"}, {0xCE, "2222"}, {0xCF, "1022"}, {0xD0, "2011"},
    {0xD1, "0122"}, {0xD2, "0211"}, {0xD3, "2001"}, {0xD4, "1002"}, {0xD5, "0102"}, {0xD6, "0201"},
    {0xD7, "2211"}, {0xD8, "1122"}, {0xD9, "1010"}, {0xDA, "0101"},
};

class BoxDrawing : public testing::TestWithParam<FontView> {};

TEST_P(BoxDrawing, ReferenceLinesRunStraightAcrossTheCell) {
  const FontView& f = GetParam();
  const int last = f.height - 1;
  EXPECT_EQ(f.edgeRows(0xC4, 0).size(), 1u);
  EXPECT_EQ(f.edgeRows(0xCD, 0).size(), 2u);
  EXPECT_EQ(f.edgeColumns(0xB3, 0).size(), 1u);
  EXPECT_EQ(f.edgeColumns(0xBA, 0).size(), 2u);
  for (uint8_t code : {uint8_t{0xC4}, uint8_t{0xCD}}) {
    for (int x = 1; x < 8; ++x) EXPECT_EQ(f.edgeRows(code, x), f.edgeRows(code, 0)) << int(code) << " column " << x;
  }
  for (uint8_t code : {uint8_t{0xB3}, uint8_t{0xBA}}) {
    for (int y = 1; y <= last; ++y) EXPECT_EQ(f.edgeColumns(code, y), f.edgeColumns(code, 0)) << int(code) << " row " << y;
  }
}

TEST_P(BoxDrawing, EveryArmMeetsTheCellEdgeWhereItsNeighbourContinues) {
  const FontView& f = GetParam();
  const int last = f.height - 1;
  const std::vector<int> none;
  const std::vector<int> hRows[3] = {none, f.edgeRows(0xC4, 0), f.edgeRows(0xCD, 0)};
  const std::vector<int> vCols[3] = {none, f.edgeColumns(0xB3, 0), f.edgeColumns(0xBA, 0)};
  for (const BoxCase& box : kBoxes) {
    const auto arm = [&](int i) { return box.arms[i] - '0'; };
    SCOPED_TRACE(testing::Message() << f.name << " glyph " << std::hex << int(box.code));
    EXPECT_EQ(f.edgeColumns(box.code, 0), vCols[arm(0)]) << "top edge";
    EXPECT_EQ(f.edgeColumns(box.code, last), vCols[arm(1)]) << "bottom edge";
    EXPECT_EQ(f.edgeRows(box.code, 0), hRows[arm(2)]) << "left edge";
    EXPECT_EQ(f.edgeRows(box.code, 7), hRows[arm(3)]) << "right edge";
  }
}

TEST_P(BoxDrawing, BlocksFillTheirPartOfTheCell) {
  const FontView& f = GetParam();
  const int half = f.height / 2;
  for (int y = 0; y < f.height; ++y) {
    EXPECT_EQ(f.glyph(0xDC)[static_cast<size_t>(y)], y >= half ? 0xFF : 0x00) << y;
    EXPECT_EQ(f.glyph(0xDF)[static_cast<size_t>(y)], y < half ? 0xFF : 0x00) << y;
    EXPECT_EQ(f.glyph(0xDD)[static_cast<size_t>(y)], 0xF0) << y;
    EXPECT_EQ(f.glyph(0xDE)[static_cast<size_t>(y)], 0x0F) << y;
  }
}

INSTANTIATE_TEST_SUITE_P(Fonts, BoxDrawing, testing::ValuesIn(kAllFonts),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- glyphs that must not be mistaken for each other ----

class Distinct : public testing::TestWithParam<FontView> {};

TEST_P(Distinct, NoTwoNonBlankGlyphsAreIdentical) {
  const FontView& f = GetParam();
  for (int a = 1; a < 255; ++a) {
    for (int b = a + 1; b < 255; ++b) {
      if (f.blank(static_cast<uint8_t>(a))) continue;
      EXPECT_NE(f.rows(static_cast<uint8_t>(a)), f.rows(static_cast<uint8_t>(b)))
          << f.name << ": " << std::hex << a << " and " << b << " are the same glyph";
    }
  }
}

TEST_P(Distinct, EveryFontHasTheSameThreeBlanks) {
  const FontView& f = GetParam();
  for (int code = 0; code < 256; ++code) {
    const bool expected = code == 0x00 || code == 0x20 || code == 0xFF;
    EXPECT_EQ(f.blank(static_cast<uint8_t>(code)), expected) << f.name << " " << std::hex << code;
  }
}

INSTANTIATE_TEST_SUITE_P(Fonts, Distinct, testing::ValuesIn(kAllFonts),
                         [](const auto& info) { return std::string(info.param.name); });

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
    SCOPED_TRACE(testing::Message() << std::hex << int(c.umlaut));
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
}  // namespace kv9::fonts
