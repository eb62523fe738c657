/*
 * Checks the title code on small sources made in memory and then the finished screen file on disk.
 * blankMap() supplies a valid colour map that the parser tests damage in one place at a time. The
 * memory image and the glyphs are compared with exact bytes and pixel counts. The TitleScreenFile
 * tests read the file through shared accessors and check its header, the rows kept for the choices
 * and the look of the logo.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <filesystem>
#include <string>

#include "content/common/output.h"
#include "content/title/text_preview.h"
#include "content/title/text_screen.h"

namespace kv9::title {
namespace {

// Each map row takes 81 bytes, 80 keys and a newline; the edits in the tests count on that and on
// the newline at the very end.
std::string blankMap(char key = 'a') {
  std::string map = "# test\na 1E\nb 07\n--\n";
  for (int r = 0; r < 25; ++r) map += std::string(80, key) + "\n";
  return map;
}

TEST(TitleSource, ArtAndColourMapFillTheScreen) {
  std::string map = blankMap();
  // Past "--" and its newline, 81 skips row 0 and 2 picks the column.
  map[map.find("--\n") + 3 + 81 + 2] = 'b';  // row 1, column 2
  const TextScreen s = parseTitle("╔═╗\n║█▀▄░▒▓ äöüß\n", map);
  EXPECT_EQ(s.at(0, 0).character, 0xC9);
  EXPECT_EQ(s.at(0, 1).character, 0xCD);
  EXPECT_EQ(s.at(1, 1).character, 0xDB);
  EXPECT_EQ(s.at(1, 2).character, 0xDF);
  EXPECT_EQ(s.at(1, 3).character, 0xDC);
  EXPECT_EQ(s.at(1, 4).character, 0xB0);
  EXPECT_EQ(s.at(1, 6).character, 0xB2);
  // The art's column 8, although many more UTF-8 bytes come before it: columns count characters.
  EXPECT_EQ(s.at(1, 8).character, 0x84);  // ä
  EXPECT_EQ(s.at(1, 11).character, 0xE1);  // ß
  EXPECT_EQ(s.at(1, 12).character, ' ');   // short lines are padded
  EXPECT_EQ(s.at(24, 79).character, ' ');
  EXPECT_EQ(s.at(0, 0).attribute, 0x1E);
  EXPECT_EQ(s.at(1, 2).attribute, 0x07);
}

TEST(TitleSource, RejectsBrokenSources) {
  const std::string good = blankMap();
  // Cuts the last row together with its newline.
  std::string shortMap = good.substr(0, good.size() - 81);
  std::string badKey = good;
  // The last byte is the newline, so the last key is the one before it.
  badKey[badKey.size() - 2] = 'z';
  std::string longRow = good;
  // Inserting before the final newline lengthens the last row instead of starting a new one.
  longRow.insert(longRow.size() - 1, "a");
  // Each pair has a single faulty side: bad art comes with the good map, and a bad map with the
  // harmless art "x".
  const std::pair<std::string, std::string> cases[] = {
      {std::string(26, '\n') + "x", good},        // 26 lines of art
      {std::string(81, 'x'), good},               // 81 characters in a line
      {"€", good},                                // not in code page 437
      {"\t", good},                               // control character
      {"x", "a 1E\n" + good},                    // a key defined twice
      {"x", "a 1\n--\n"},                         // malformed legend line
      {"x", "a 1E\n"},                            // no map after the legend
      {"x", shortMap},                            // 24 rows
      {"x", badKey},                              // key not in the legend
      {"x", longRow},                             // 81 keys
  };
  for (const auto& [art, map] : cases) EXPECT_THROW(parseTitle(art, map), TitleSourceError) << art << "|" << map.substr(0, 12);
}

TEST(TitleSource, MemoryImageHasHeaderThenCells) {
  TextScreen s;
  s.set(3, 5, {0xDB, 0x4E});
  const std::vector<uint8_t> image = memoryImage(s);
  ASSERT_EQ(image.size(), 4007u);
  EXPECT_EQ(std::vector<uint8_t>(image.begin(), image.begin() + 7),
            (std::vector<uint8_t>{0xFD, 0x00, 0xB8, 0x00, 0x00, 0xA0, 0x0F}));
  // Row 3, column 5 is cell 245, so its character is at 7 + 490 = 497 and its attribute right
  // after it.
  const size_t at = 7 + 2 * (3 * 80 + 5);
  EXPECT_EQ(image[at], 0xDB);
  EXPECT_EQ(image[at + 1], 0x4E);
  // The first cell was never set and shows the defaults of Cell.
  EXPECT_EQ(image[7], ' ');
  EXPECT_EQ(image[8], 0x07);
}

TEST(TitlePreview, BlockAndBoxGlyphsAreExact) {
  const auto upper = cellGlyph(0xDF), lower = cellGlyph(0xDC), corner = cellGlyph(0xC9), line = cellGlyph(0xC4);
  for (size_t y = 0; y < 16; ++y) {
    EXPECT_EQ(upper[y], y < 8 ? 0xFF : 0x00) << y;
    EXPECT_EQ(lower[y], y < 8 ? 0x00 : 0xFF) << y;
    EXPECT_EQ(line[y], y == 7 ? 0xFF : 0x00) << y;
  }
  // ╔ reaches the right and bottom edges only.
  EXPECT_TRUE(corner[15] & 0x20);
  // Bit 0 is the right edge, reached by the upper of the two rows; the check before it finds the
  // left column, 0x20, at the bottom edge.
  EXPECT_TRUE(corner[6] & 0x01);
  EXPECT_FALSE(corner[0]);
  for (size_t y = 0; y < 16; ++y) EXPECT_FALSE(corner[y] & 0x80) << y;
  // Shades cover a quarter, half and three quarters of the cell.
  auto ink = [](const std::array<uint8_t, 16>& g) {
    int n = 0;
    for (uint8_t row : g) n += std::popcount(row);
    return n;
  };
  // A cell has 8 × 16 = 128 pixels, so a quarter is 32.
  EXPECT_EQ(ink(cellGlyph(0xB0)), 32);
  EXPECT_EQ(ink(cellGlyph(0xB1)), 64);
  EXPECT_EQ(ink(cellGlyph(0xB2)), 96);
}

// The generated screen, as the starter loads it.
class TitleScreenFile : public testing::Test {
 protected:
  static const content::Bytes& file() {
    // Read on first use and then kept for all the tests of this fixture.
    static const content::Bytes bytes = content::readFile(std::filesystem::path(KV9_MAGAZINE_DIR) / "kv9start.scr");
    return bytes;
  }
  // Row and column count from 1, as the starter's cursor positions do.
  static uint8_t character(int row, int column) { return file()[7 + 2 * ((row - 1) * 80 + column - 1)]; }
  // The base is 8 because the attribute follows its character: row 15, column 30 has its character
  // at byte 2305 and its attribute at 2306.
  static uint8_t attribute(int row, int column) { return file()[8 + 2 * ((row - 1) * 80 + column - 1)]; }
};

TEST_F(TitleScreenFile, HeaderAddressesTheColourTextScreen) {
  // An assertion, not an expectation: it ends the test before a shorter file could be indexed past
  // its end.
  ASSERT_EQ(file().size(), 4007u);
  EXPECT_EQ(content::Bytes(file().begin(), file().begin() + 7),
            (content::Bytes{0xFD, 0x00, 0xB8, 0x00, 0x00, 0xA0, 0x0F}));
}

TEST_F(TitleScreenFile, ChoiceRowsAreFreeForTheStarter) {
  ASSERT_EQ(file().size(), 4007u);
  // The rows and the first column are those where the title generator prints the choices into its
  // preview.
  for (int row : {15, 17})
    for (int column = 30; column <= 80; ++column) {
      EXPECT_EQ(character(row, column), ' ') << row << "," << column;
      const uint8_t a = attribute(row, column);
      // 0x0E is the attribute that preview uses for the choices, 0x07 the default of a cell.
      EXPECT_TRUE(a == 0x07 || a == 0x0E) << row << "," << column;
    }
}

TEST_F(TitleScreenFile, LogoIsBuiltFromBlocksInSteadyColours) {
  ASSERT_EQ(file().size(), 4007u);
  int blocks = 0, shades = 0;
  for (int row = 1; row <= 25; ++row)
    for (int column = 1; column <= 80; ++column) {
      // Bit 7 of an attribute makes the character blink.
      EXPECT_FALSE(attribute(row, column) & 0x80) << "blinking at " << row << "," << column;
      const uint8_t c = character(row, column);
      // Full and half blocks count only in rows 2 to 12, while shades count anywhere on the
      // screen.
      if (row >= 2 && row <= 12 && (c == 0xDB || c == 0xDF || c == 0xDC)) ++blocks;
      if (c == 0xB0 || c == 0xB1 || c == 0xB2) ++shades;
    }
  EXPECT_GT(blocks, 200);
  EXPECT_GT(shades, 10);
}

}  // namespace
}  // namespace kv9::title
