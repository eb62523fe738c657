// The intro's file formats: ByteRun1 and the ILBM layout the intro's loader
// reads, the GIF writer against Debian's giflib, the planar sprite layout.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "content/common/output.h"
#include "content/intro/data_files.h"
#include "content/intro/gif.h"
#include "content/intro/ilbm.h"
#include "content/pictures/noise.h"
#include "tests/support/temp_folder.h"

namespace kv9::content::intro {
namespace {

using pictures::Canvas;

// Unpacks one row the way the intro's loader does.
std::vector<uint8_t> unpackRow(const std::vector<uint8_t>& packed, size_t length) {
  std::vector<uint8_t> out;
  size_t i = 0;
  while (out.size() < length && i < packed.size()) {
    const int n = static_cast<int8_t>(packed[i++]);
    if (n >= 0) {
      out.insert(out.end(), packed.begin() + static_cast<std::ptrdiff_t>(i), packed.begin() + static_cast<std::ptrdiff_t>(i + n + 1));
      i += static_cast<size_t>(n) + 1;
    } else if (n != -128) {
      out.insert(out.end(), static_cast<size_t>(1 - n), packed[i++]);
    }
  }
  EXPECT_EQ(i, packed.size()) << "bytes left after the row";
  return out;
}

TEST(IntroFormats, ByteRun1RowsUnpackToThemselves) {
  const std::vector<std::vector<uint8_t>> rows = {
      std::vector<uint8_t>(40, 0),
      {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20,
       21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40},
      {7, 7, 1, 7, 7, 7, 2, 2, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 3, 3,
       3, 4, 5, 5, 6, 6, 6, 6, 0, 0, 0, 0, 0, 8},
      std::vector<uint8_t>(200, 0xAA),  // longer than one repeat can hold
  };
  for (const auto& row : rows) {
    const auto packed = packByteRun1(row);
    EXPECT_EQ(unpackRow(packed, row.size()), row);
    for (size_t i = 0; i < packed.size();) {  // the intro's "no bytes" control never appears
      const int n = static_cast<int8_t>(packed[i]);
      ASSERT_NE(n, -128);
      i += n >= 0 ? static_cast<size_t>(n) + 2 : 2;
    }
  }
  EXPECT_EQ(packByteRun1(std::vector<uint8_t>(40, 0)), (std::vector<uint8_t>{0xD9, 0}));
}

Canvas noisyPicture() {
  Canvas c(320, 200, 256);
  for (int i = 0; i < 256; ++i) c.palette().set(i, {static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i), 40});
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x) c.set(x, y, static_cast<int>(pictures::hash(x, y, 3) & 0xFF));
  return c;
}

TEST(IntroFormats, IlbmChunksSitAtEvenOffsetsAndDecodeAsTheIntroReadsThem) {
  Canvas picture = noisyPicture();
  for (int y = 100; y < 200; ++y)
    for (int x = 0; x < 320; ++x) picture.set(x, y, (x * 7 + y) % 256);  // busy but packable
  const auto file = encodeIlbm(picture);
  EXPECT_EQ(findIlbmTag(file, "FORM"), 0u);
  EXPECT_EQ(findIlbmTag(file, "ILBM"), 8u);
  EXPECT_EQ(findIlbmTag(file, "BMHD"), 12u);
  EXPECT_EQ(findIlbmTag(file, "CMAP"), 40u);
  EXPECT_EQ(findIlbmTag(file, "BODY"), 816u);
  const uint32_t formLength = file[4] << 24 | file[5] << 16 | file[6] << 8 | file[7];
  EXPECT_EQ(formLength + 8, file.size());
  const Canvas back = decodeIlbm(file);
  EXPECT_EQ(back.pixels(), picture.pixels());
  for (int i = 0; i < 256; ++i) EXPECT_EQ(back.palette()[i], picture.palette()[i]) << i;
}

TEST(IntroFormats, IlbmRefusesWhatTheIntroCannotLoad) {
  // Noise does not pack: the file would reach the loader's 64 KiB limit.
  EXPECT_THROW(encodeIlbm(noisyPicture()), IlbmError);
  EXPECT_THROW(encodeIlbm(Canvas(320, 200, 16)), IlbmError);
  auto file = encodeIlbm(Canvas(320, 200, 256));
  file.resize(file.size() - 10);
  EXPECT_THROW(decodeIlbm(file), IlbmError);
}

TEST(IntroFormats, GifDecodesInGiflibToTheSamePixels) {
  const char* tool = "/usr/bin/gif2rgb";
  if (!std::filesystem::exists(tool)) GTEST_SKIP() << "giflib-tools not installed";
  // Long runs and noise both, so that the codes grow to 12 bits and the table is cleared.
  Canvas picture = noisyPicture();
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 320; ++x) picture.set(x, y, (x / 40 + y / 25) * 9);
  const tests::TempFolder dir("intro-gif");
  writeFile(dir / "test.gif", encodeGif(picture));
  const std::string command = std::string(tool) + " -1 -o " + (dir / "test.rgb").string() + " " + (dir / "test.gif").string();
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  EXPECT_EQ(readFile(dir / "test.rgb"), picture.toRgb());
}

TEST(IntroFormats, PlanarSpritesHoldColumnsByPlaneBlock) {
  Canvas sprite(5, 2, 256);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 5; ++x) sprite.set(x, y, 10 * y + x + 1);
  // Block 0: columns 0 and 4; blocks 1-3: one column each.
  EXPECT_EQ(planarSpriteBytes(sprite), (std::vector<uint8_t>{1, 5, 11, 15, 2, 12, 3, 13, 4, 14}));
  EXPECT_EQ(spriteFromPlanar(5, 2, planarSpriteBytes(sprite)).pixels(), sprite.pixels());
}

}  // namespace
}  // namespace kv9::content::intro
