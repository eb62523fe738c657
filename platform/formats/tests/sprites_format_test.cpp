#include "platform/formats/sprites_format.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

namespace kv9::formats {
namespace {

TEST(SpritesFormat, BlockRowsHoldEveryFourthColumn) {
  EXPECT_EQ(planarBlockRow(5, 0), 2u);
  EXPECT_EQ(planarBlockRow(5, 1), 1u);
  EXPECT_EQ(planarBlockRow(5, 3), 1u);
  EXPECT_EQ(planarBlockRow(2, 3), 0u);
  EXPECT_EQ(planarBlockStart(5, 3, 2), 9u);
  EXPECT_EQ(planarBlockStart(5, 3, 4), 15u);
}

// The writer's order and the drawer's block arithmetic agree: pixel (x, y)
// is found in block x mod 4, row y, place x / 4, for every width's remainder.
TEST(SpritesFormat, TheDrawerFindsEveryPixelWhereTheWriterPutIt) {
  for (const uint16_t width : {1, 2, 3, 4, 7, 13}) {
    const uint16_t height = 3;
    std::vector<uint8_t> rows(size_t{width} * height);
    std::iota(rows.begin(), rows.end(), uint8_t{1});
    const std::vector<uint8_t> planar = planarFromRows(width, height, rows);
    ASSERT_EQ(planar.size(), rows.size());
    for (size_t y = 0; y < height; ++y)
      for (size_t x = 0; x < width; ++x) {
        const int block = static_cast<int>(x % 4);
        const size_t at = planarBlockStart(width, height, block) + y * planarBlockRow(width, block) + x / 4;
        EXPECT_EQ(planar[at], rows[y * width + x]) << width << " wide, pixel " << x << "," << y;
      }
    EXPECT_EQ(rowsFromPlanar(width, height, planar), rows) << width;
  }
}

TEST(SpritesFormat, ARecordIsWidthHeightLowByteFirstThenThePixels) {
  std::vector<uint8_t> out{0xAA};  // appended behind what is there
  appendSpriteRecord(out, {0x0102, 3}, std::vector<uint8_t>{9, 8, 7});
  EXPECT_EQ(out, (std::vector<uint8_t>{0xAA, 0x02, 0x01, 0x03, 0x00, 9, 8, 7}));
  const SizeHeader header = decodeSizeHeader(std::span(out).subspan(1).first<kSizeHeaderBytes>());
  EXPECT_EQ(header.width, 0x0102);
  EXPECT_EQ(header.height, 3);
}

}  // namespace
}  // namespace kv9::formats
