#include "platform/formats/block_file_format.h"

#include <gtest/gtest.h>

#include <vector>

namespace kv9::formats {
namespace {

TEST(BlockFileFormat, TheWritersFileDecodesToItsHeaderAndPixels) {
  const std::vector<uint8_t> pixels{11, 12, 13, 21, 22, 23};
  const std::vector<uint8_t> file = encodeBlockFile({0x0103, 0x0002}, pixels);
  // Width then height, low byte first, then the pixels.
  EXPECT_EQ(file, (std::vector<uint8_t>{0x03, 0x01, 0x02, 0x00, 11, 12, 13, 21, 22, 23}));
  const SizeHeader header = decodeSizeHeader(std::span(file).first<kSizeHeaderBytes>());
  EXPECT_EQ(header.width, 0x0103);
  EXPECT_EQ(header.height, 2);
  // The largest block: no 16-bit wrap in the pixel count.
  EXPECT_EQ((SizeHeader{0xFFFF, 0xFFFF}.pixels()), 0xFFFFu * 0xFFFFu);
}

}  // namespace
}  // namespace kv9::formats
