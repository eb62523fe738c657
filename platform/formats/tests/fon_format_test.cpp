#include "platform/formats/fon_format.h"

#include <gtest/gtest.h>

#include <vector>

namespace kv9::formats {
namespace {

// Glyph g's row r at 40·g + 2·r, low byte first: a mask put in by the writer
// is found there and read back from there, and nowhere else.
TEST(FonFormat, AMaskLiesAtItsGlyphAndRowLowByteFirst) {
  FonMasks masks{};
  masks[kFonSizeGlyph][kFonLastColumnRow] = 7;
  masks[kFonSizeGlyph][kFonLastRowRow] = 9;
  masks['A'][19] = fonColumnBit(0) | fonColumnBit(15);
  std::vector<uint8_t> file(kFonFileSize, 0xEE);
  encodeFon(masks, std::span(file).first<kFonFileSize>());
  EXPECT_EQ(file[0], 7);
  EXPECT_EQ(file[2], 9);
  EXPECT_EQ(file[40 * 'A' + 38], 0x01);
  EXPECT_EQ(file[40 * 'A' + 39], 0x80);
  EXPECT_EQ(std::count(file.begin(), file.end(), 0), static_cast<std::ptrdiff_t>(kFonFileSize - 4));
  EXPECT_EQ(decodeFon(std::span(file).first<kFonFileSize>()), masks);
}

}  // namespace
}  // namespace kv9::formats
