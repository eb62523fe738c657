// The ILBM subset the intro reads: tags at even offsets only, 199 image rows
// for screen rows 1-199, ByteRun1 with its no-op control byte and runs past
// the row end, and nothing read past the file whatever the chunks say.

#include "intro/pictures/iff_decode.h"

#include <gtest/gtest.h>

#include "intro/pictures/tests/picture_fixtures.h"

namespace kv9::intro::pictures {
namespace {

using testing::Bytes;
using testing::IffChunk;

uint8_t Pattern(size_t x, size_t y) { return static_cast<uint8_t>(x * 7 + y * 3 + (x >> 5)); }
std::array<uint8_t, 3> Colours(size_t i) {
  return {static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i), static_cast<uint8_t>(i * 5)};
}

uint8_t ScreenPixel(const IffPicture& picture, size_t x, size_t screenRow) {
  return picture.screenRows.at((screenRow - 1) * kIffWidth + x);
}

// The screen rows 1-199 hold image rows 0-198 of `pixel`.
void ExpectImage(const IffPicture& picture, const testing::PixelFunction& pixel, size_t firstRow = 0,
                 size_t endRow = 199) {
  ASSERT_TRUE(picture.complete);
  ASSERT_EQ(picture.screenRows.size(), kIffScreenRows * kIffWidth);
  for (size_t r = firstRow; r < endRow; ++r)
    for (size_t x = 0; x < kIffWidth; ++x)
      ASSERT_EQ(ScreenPixel(picture, x, r + 1), pixel(x, r)) << "image row " << r << " x " << x;
}

TEST(IffDecode, ImageRowsGoOneScreenRowDownAndTheColoursAreShiftedToSixBits) {
  const IffPicture picture = DecodeIff(testing::IffPicture(Pattern, Colours));
  ExpectImage(picture, Pattern);
  for (size_t i : {size_t{0}, size_t{1}, size_t{128}, size_t{255}}) {
    EXPECT_EQ(picture.palette[3 * i], Colours(i)[0] >> 2);
    EXPECT_EQ(picture.palette[3 * i + 1], Colours(i)[1] >> 2);
    EXPECT_EQ(picture.palette[3 * i + 2], Colours(i)[2] >> 2);
  }
}

TEST(IffDecode, APictureWithoutAllFiveTagsIsNotComplete) {
  struct Case {
    const char* what;
    std::vector<IffChunk> chunks;
    const char* renameFrom;  // a tag written differently in the whole file
    const char* renameTo;
  };
  const Bytes cmap = testing::CmapData(Colours);
  const Bytes body = testing::LiteralBody(Pattern);
  const std::vector<Case> cases = {
      {"no BMHD", {{"CMAP", cmap}, {"BODY", body}}, nullptr, nullptr},
      {"no CMAP", {{"BMHD", Bytes(20)}, {"BODY", body}}, nullptr, nullptr},
      {"no BODY", {{"BMHD", Bytes(20)}, {"CMAP", cmap}}, nullptr, nullptr},
      {"no FORM", {{"BMHD", Bytes(20)}, {"CMAP", cmap}, {"BODY", body}}, "FORM", "CAT "},
      {"no ILBM", {{"BMHD", Bytes(20)}, {"CMAP", cmap}, {"BODY", body}}, "ILBM", "PBM "},
      // An odd-length chunk without its pad byte puts BODY at an odd offset.
      {"BODY at an odd offset", {{"BMHD", Bytes(20)}, {"CMAP", cmap}, {"ANNO", Bytes(3, 'x'), false}, {"BODY", body}},
       nullptr, nullptr},
  };
  for (const Case& c : cases) {
    Bytes file = testing::IffFile(c.chunks);
    if (c.renameFrom) std::copy(c.renameTo, c.renameTo + 4, std::search(file.begin(), file.end(), c.renameFrom, c.renameFrom + 4));
    const IffPicture picture = DecodeIff(file);
    EXPECT_FALSE(picture.complete) << c.what;
    EXPECT_TRUE(picture.screenRows.empty()) << c.what;
  }
}

TEST(IffDecode, TagsAreFoundAtEvenOffsetsFromTheStartOfTheFile) {
  const Bytes file{'x', 'B', 'O', 'D', 'Y', 0, 0, 0, 0, 'B', 'O', 'D', 'Y', 0, 0, 0, 'B', 'O', 'D', 'Y'};
  EXPECT_EQ(FindTag(IffBytes(file), "BODY"), 16u + 8u);  // offsets 1 and 9 are odd
  EXPECT_EQ(FindTag(IffBytes(file), "CMAP"), std::nullopt);
}

// A body whose plane rows are written by `planeRow` (y, plane, the 40
// bytes) and the picture it decodes to.
IffPicture DecodeBody(const std::function<Bytes(size_t y, size_t plane, const Bytes&)>& planeRow) {
  Bytes body;
  for (size_t y = 0; y < 200; ++y) {
    const std::vector<Bytes> planes = testing::PlaneRows(Pattern, y);
    for (size_t p = 0; p < planes.size(); ++p) {
      const Bytes bytes = planeRow(y, p, planes[p]);
      body.insert(body.end(), bytes.begin(), bytes.end());
    }
  }
  return DecodeIff(testing::IffFile({{"BMHD", Bytes(20)}, {"CMAP", testing::CmapData(Colours)}, {"BODY", body}}));
}

TEST(IffDecode, ControlByte80hProducesNothing) {
  const IffPicture picture = DecodeBody([](size_t, size_t, const Bytes& row) {
    // 80h before, between and after the literal runs of the row's halves.
    Bytes out{0x80, 19};
    out.insert(out.end(), row.begin(), row.begin() + 20);
    out.insert(out.end(), {0x80, 0x80, 19});
    out.insert(out.end(), row.begin() + 20, row.end());
    return out;
  });
  ExpectImage(picture, Pattern);
}

TEST(IffDecode, ARunPastTheRowEndIsReadWholeAndItsExtraBytesAreDropped) {
  const IffPicture picture = DecodeBody([](size_t, size_t, const Bytes& row) {
    // 30 literal bytes, then a literal run of 20 (10 past the end), then a
    // repeat run of 17 of which 7 fall past the end of the second half.
    Bytes out{29};
    out.insert(out.end(), row.begin(), row.begin() + 30);
    out.push_back(19);
    out.insert(out.end(), row.begin() + 30, row.end());
    out.insert(out.end(), 10, 0xEE);
    return out;
  });
  ExpectImage(picture, Pattern);

  const auto repeated = [](size_t, size_t y) { return static_cast<uint8_t>(y % 2 ? 0xFF : 0x00); };
  const IffPicture runs = DecodeBody([&](size_t y, size_t, const Bytes&) {
    const uint8_t value = repeated(0, y) ? 0xFF : 0x00;
    return Bytes{static_cast<uint8_t>(-16), value, static_cast<uint8_t>(-16), value, static_cast<uint8_t>(-16), value};
  });
  ExpectImage(runs, repeated);
}

TEST(IffDecode, ATruncatedBodyDecodesAsZerosPastTheEndOfTheFile) {
  Bytes file = testing::IffFile(
      {{"BMHD", Bytes(20)}, {"CMAP", testing::CmapData(Colours)}, {"BODY", testing::LiteralBody(Pattern)}});
  const size_t rowBytes = 8 * 41;  // eight literal runs
  file.resize(file.size() - 200 * rowBytes + 10 * rowBytes);  // ten image rows left
  const IffPicture picture = DecodeIff(file);
  ExpectImage(picture, Pattern, 0, 10);
  for (size_t r = 10; r < 199; ++r)
    for (size_t x = 0; x < kIffWidth; ++x) ASSERT_EQ(ScreenPixel(picture, x, r + 1), 0) << r;

  // A CMAP cut short: the missing components are 0.
  Bytes shortMap = testing::IffFile({{"BMHD", Bytes(20)}, {"BODY", Bytes{}}, {"CMAP", testing::CmapData(Colours)}});
  shortMap.resize(shortMap.size() - 3 * 200);
  const IffPicture colours = DecodeIff(shortMap);
  EXPECT_TRUE(colours.complete);
  EXPECT_EQ(colours.palette[3 * 55 + 2], Colours(55)[2] >> 2);
  EXPECT_EQ(colours.palette[3 * 56], 0);
  EXPECT_EQ(colours.palette[767], 0);
}

TEST(IffDecode, ChunkDataPastTheEndOfTheFileReadAsZeros) {
  // The tags back to back, so every chunk's data start lies past the end;
  // a body of nothing but no-op control bytes that runs out.
  const std::vector<Bytes> files = {
      Bytes{'F', 'O', 'R', 'M', 'I', 'L', 'B', 'M', 'B', 'M', 'H', 'D', 'C', 'M', 'A', 'P', 'B', 'O', 'D', 'Y'},
      testing::IffFile({{"BMHD", Bytes{}}, {"CMAP", Bytes{}}, {"BODY", Bytes(5000, 0x80)}}),
  };
  for (const Bytes& file : files) {
    const IffPicture picture = DecodeIff(file);
    ASSERT_TRUE(picture.complete);
    EXPECT_EQ(std::count(picture.screenRows.begin(), picture.screenRows.end(), 0), 199 * 320);
  }
  EXPECT_EQ(DecodeIff(files[0]).palette, (std::array<uint8_t, 768>{}));
}

}  // namespace
}  // namespace kv9::intro::pictures
