#pragma once
// Checks every code page 437 font of the tree must pass: box-drawing arms
// that meet their neighbours at the cell edges, full blocks, and no two
// glyphs alike. Each font test instantiates the suites here with its fonts
// (INSTANTIATE_TEST_SUITE_P(Name, BoxDrawing, ...) and Distinct).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace kv9::rom_fonts::testing {

// A font table seen glyph by glyph.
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

inline void PrintTo(const FontView& f, std::ostream* os) { *os << f.name; }

// The name of a suite's instance for a font.
inline std::string fontName(const ::testing::TestParamInfo<FontView>& info) { return info.param.name; }

// ---- box drawing ----

// Arms of B3h-DAh from their Unicode names: up, down, left, right as
// 0 none, 1 light (single), 2 double.
struct BoxCase {
  uint8_t code;
  const char* arms;
};
inline constexpr BoxCase kBoxes[] = {
    {0xB3, "1100"}, {0xB4, "1110"}, {0xB5, "1120"}, {0xB6, "2210"}, {0xB7, "0210"}, {0xB8, "0120"},
    {0xB9, "2220"}, {0xBA, "2200"}, {0xBB, "0220"}, {0xBC, "2020"}, {0xBD, "2010"}, {0xBE, "1020"},
    {0xBF, "0110"}, {0xC0, "1001"}, {0xC1, "1011"}, {0xC2, "0111"}, {0xC3, "1101"}, {0xC4, "0011"},
    {0xC5, "1111"}, {0xC6, "1102"}, {0xC7, "2201"}, {0xC8, "2002"}, {0xC9, "0202"}, {0xCA, "2022"},
    {0xCB, "0222"}, {0xCC, "2202"}, {0xCD, "0022"}, {0xCE, "2222"}, {0xCF, "1022"}, {0xD0, "2011"},
    {0xD1, "0122"}, {0xD2, "0211"}, {0xD3, "2001"}, {0xD4, "1002"}, {0xD5, "0102"}, {0xD6, "0201"},
    {0xD7, "2211"}, {0xD8, "1122"}, {0xD9, "1010"}, {0xDA, "0101"},
};

class BoxDrawing : public ::testing::TestWithParam<FontView> {};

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
    SCOPED_TRACE(::testing::Message() << f.name << " glyph " << std::hex << int(box.code));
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


// ---- glyphs that must not be mistaken for each other ----

class Distinct : public ::testing::TestWithParam<FontView> {};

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



}  // namespace kv9::rom_fonts::testing
