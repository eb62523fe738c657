// The GIF subset the intro reads and what it mends: extensions of several
// sub-blocks, interlaced images, minimum code sizes 2-8, colour tables of
// any size, other widths; files it cannot show leave the planes alone.

#include "intro/pictures/gif_decode.h"

#include <gtest/gtest.h>

#include <memory>

#include "intro/pictures/gif_lzw.h"
#include "intro/pictures/tests/picture_fixtures.h"

namespace kv9::intro::pictures {
namespace {

using testing::Bytes;
using testing::GifImage;

using Planes = std::array<uint8_t, kGifWorkBytes>;

// Builds GIF files in memory, decodes them and compares the plane buffers pixel by pixel. The
// GifDecode tests start from Full(), change a property or damage the bytes, pass the file through
// Decode() and read pixels back with PlanePixel(), which computes the unchained layout
// independently of the decoder: pixel (5, 10) is byte 16000 + 800 + 1 = 16801. The GifLzw tests
// leave out the file format: Pack() builds a code stream and DecodeCodes() runs it through
// CodeReader and DecodeLzw alone.
uint8_t PlanePixel(const Planes& planes, size_t x, size_t y) {
  return planes[(x % 4) * kPlaneBytes + y * kPlaneRowBytes + x / 4];
}

// Rows follow each other from the top, the order of a non-interlaced file; an interlaced image
// needs its rows reordered first.
Bytes PixelsOf(size_t width, size_t height, const std::function<uint8_t(size_t, size_t)>& pixel) {
  Bytes pixels;
  for (size_t y = 0; y < height; ++y)
    for (size_t x = 0; x < width; ++x) pixels.push_back(pixel(x, y));
  return pixels;
}

// The sum wraps at 256, and the step of 5 per row makes neighbouring rows differ, so a shifted row
// or column shows: (319, 199) gives 1314 mod 256 = 34.
uint8_t Pattern(size_t x, size_t y) { return static_cast<uint8_t>(x + 5 * y); }

struct Decoded {
  std::optional<GifPicture> picture;
  std::unique_ptr<Planes> planes = std::make_unique<Planes>();
};

// Decodes into planes that start as 0xAA everywhere.
Decoded Decode(const Bytes& file) {
  Decoded d;
  // The fill marks bytes the decoder never wrote. Pattern() also yields 0xAA, at (170, 0) for one,
  // so a check for untouched bytes needs a place where the pattern differs.
  d.planes->fill(0xAA);
  d.picture = DecodeGif(file, *d.planes);
  return d;
}

GifImage Full() {
  GifImage image;
  image.globalTable = testing::RampTable(256);
  image.pixels = PixelsOf(320, 200, Pattern);
  return image;
}

TEST(GifDecode, A320By200PictureFillsThePlanesInTheUnchainedLayout) {
  const Decoded d = Decode(testing::GifFile(Full()));
  ASSERT_TRUE(d.picture);
  EXPECT_EQ(d.picture->rows, 200u);
  for (size_t y = 0; y < 200; ++y)
    for (size_t x = 0; x < 320; ++x) ASSERT_EQ(PlanePixel(*d.planes, x, y), Pattern(x, y)) << x << "," << y;
  ASSERT_TRUE(d.picture->palette);
  // Entry 200 of the ramp is 200, 55 and 600 mod 256 = 88; the decoder's shift to 6 bits makes
  // that 50, 13 and 22.
  EXPECT_EQ((*d.picture->palette)[3 * 200 + 0], 200 >> 2);
  EXPECT_EQ((*d.picture->palette)[3 * 200 + 1], 55 >> 2);
  EXPECT_EQ((*d.picture->palette)[3 * 200 + 2], (600 & 255) >> 2);
}

TEST(GifDecode, ExtensionsOfSeveralSubBlocksBeforeTheImageAreSkipped) {
  GifImage image = Full();
  // A length byte holds at most 255, so 700 bytes cannot fit in fewer than three sub-blocks.
  image.blocks = testing::Extension(0xFE, Bytes(700, 'c'));  // a comment of three sub-blocks
  // An application extension: its 11-byte identifier, then the data as a
  // second sub-block; a graphic control extension.
  const Bytes application{0x21, 0xFF, 11, 'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0', 3, 1, 0, 0, 0};
  const Bytes control{0x21, 0xF9, 4, 0, 0, 0, 0, 0};
  image.blocks.insert(image.blocks.end(), application.begin(), application.end());
  image.blocks.insert(image.blocks.end(), control.begin(), control.end());
  const Decoded d = Decode(testing::GifFile(image));
  ASSERT_TRUE(d.picture);
  EXPECT_EQ(PlanePixel(*d.planes, 319, 199), Pattern(319, 199));
  EXPECT_EQ(PlanePixel(*d.planes, 1, 0), Pattern(1, 0));
}

TEST(GifDecode, TheLocalColourTableTakesThePlaceOfTheGlobalOneAndSmallTablesEndInBlack) {
  GifImage image = Full();
  image.globalTable = testing::RampTable(256);
  image.localTable = {10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120};  // 4 entries
  Decoded d = Decode(testing::GifFile(image));
  ASSERT_TRUE(d.picture && d.picture->palette);
  // The zeroed table stands for the black entries after the fourth. Comparing all 768 bytes also
  // shows that nothing of the global ramp remains.
  DacTable expected{};
  for (size_t i = 0; i < 12; ++i) expected[i] = image.localTable[i] >> 2;
  EXPECT_EQ(*d.picture->palette, expected);

  image.localTable.clear();
  image.globalTable = testing::RampTable(2);
  d = Decode(testing::GifFile(image));
  ASSERT_TRUE(d.picture && d.picture->palette);
  EXPECT_EQ((*d.picture->palette)[3], 1 >> 2);
  EXPECT_EQ((*d.picture->palette)[4], 254 >> 2);
  EXPECT_EQ((*d.picture->palette)[6], 0);

  // With neither table the picture still decodes, but the palette is empty, which LoadGifToPage
  // takes as leaving the DAC alone.
  image.globalTable.clear();
  d = Decode(testing::GifFile(image));
  ASSERT_TRUE(d.picture);
  EXPECT_FALSE(d.picture->palette);
}

TEST(GifDecode, InterlacedRowsComeInFourPasses) {
  struct Case {
    size_t height;
    std::vector<size_t> rows;  // the image row of each line in file order
  };
  // Height 5 traced: the passes starting at rows 0, 4 and 2 hold one line each, and the last holds
  // (5 - 1 + 1) / 2 = 2, giving rows 1 and 3. Heights 1 and 2 have passes without lines.
  const Case cases[] = {
      {1, {0}},
      {2, {0, 1}},
      {5, {0, 4, 2, 1, 3}},
      {9, {0, 8, 4, 2, 6, 1, 3, 5, 7}},
      {12, {0, 8, 4, 2, 6, 10, 1, 3, 5, 7, 9, 11}},
  };
  for (const Case& c : cases)
    for (size_t line = 0; line < c.height; ++line) EXPECT_EQ(InterlacedRow(line, c.height), c.rows[line]) << c.height;

  GifImage image = Full();
  image.interlaced = true;
  Bytes fileOrder;
  for (size_t line = 0; line < 200; ++line) {
    const size_t row = InterlacedRow(line, 200);
    for (size_t x = 0; x < 320; ++x) fileOrder.push_back(Pattern(x, row));
  }
  image.pixels = fileOrder;
  const Decoded d = Decode(testing::GifFile(image));
  ASSERT_TRUE(d.picture);
  // A step of 7 is odd, so the sampled columns still visit all four planes.
  for (size_t y = 0; y < 200; ++y)
    for (size_t x = 0; x < 320; x += 7) ASSERT_EQ(PlanePixel(*d.planes, x, y), Pattern(x, y)) << x << "," << y;
}

TEST(GifDecode, TheMinimumCodeSizeOfTheFileIsUsed) {
  for (unsigned size = 2; size <= 8; ++size) {
    GifImage image = Full();
    // The modulus keeps each pixel below the clear code, 1 << size, where the literal codes end.
    const auto pixel = [size](size_t x, size_t y) { return static_cast<uint8_t>(Pattern(x, y) % (1u << size)); };
    image.pixels = PixelsOf(320, 200, pixel);
    image.minimumCodeSize = size;
    const Decoded d = Decode(testing::GifFile(image));
    ASSERT_TRUE(d.picture) << size;
    for (size_t y = 0; y < 200; y += 3)
      for (size_t x = 0; x < 320; ++x) ASSERT_EQ(PlanePixel(*d.planes, x, y), pixel(x, y)) << size;
  }
}

// Codes packed by hand, least-significant bit first.
Bytes Pack(const std::vector<std::pair<unsigned, unsigned>>& codes) {
  Bytes out;
  uint32_t bits = 0;
  unsigned count = 0;
  for (const auto& [code, size] : codes) {
    // New codes go above the bits still waiting. Codes 4, 1 and 6 of 3 bits make 0x18C: byte 0x8C
    // goes out and one bit stays. At most 7 bits wait, so a 12-bit code fits easily.
    bits |= code << count;
    count += size;
    for (; count >= 8; count -= 8, bits >>= 8) out.push_back(static_cast<uint8_t>(bits));
  }
  if (count > 0) out.push_back(static_cast<uint8_t>(bits));
  return testing::SubBlocks(out);
}

Bytes DecodeCodes(const Bytes& data, unsigned minimumCodeSize) {
  Bytes pixels;
  CodeReader reader(data, 0);
  DecodeLzw(reader, minimumCodeSize, [&](uint8_t p) {
    pixels.push_back(p);
    return true;
  });
  return pixels;
}

// Code widths are written out by hand and must change exactly where the decoder's do: once entry 7
// exists, the next free code 8 no longer fits in 3 bits. The last case packs to exactly 24 bits,
// so no padding bits follow that could be read as another code.
TEST(GifLzw, TableCodesAndTheCodeThatIsDefinedByItsOwnUse) {
  // Minimum size 2: clear 4, end 5, first free code 6, codes of 3 bits.
  // 1, then 6 = "1 1" (the code being defined), 7 = "1 1 1"; entry 7
  // makes the codes 4 bits long; 6 again.
  EXPECT_EQ(DecodeCodes(Pack({{4, 3}, {1, 3}, {6, 3}, {7, 3}, {6, 4}, {5, 4}}), 2),
            (Bytes{1, 1, 1, 1, 1, 1, 1, 1}));
  // The code size grows once code 7 is given out: 0 2 then 3-bit codes
  // until entry 7 exists, 4-bit codes after that.
  EXPECT_EQ(DecodeCodes(Pack({{4, 3}, {0, 3}, {2, 3}, {6, 3}, {3, 4}, {7, 4}, {5, 4}}), 2),
            (Bytes{0, 2, 0, 2, 3, 2, 0}));
  // A code beyond the next free one ends the data; so does a table code
  // right after a clear.
  EXPECT_EQ(DecodeCodes(Pack({{4, 3}, {1, 3}, {7, 3}, {1, 3}}), 2), (Bytes{1}));
  // Code 6 is not a literal and there is no previous string to define it from, so decoding stops
  // before any pixel.
  EXPECT_EQ(DecodeCodes(Pack({{4, 3}, {6, 3}, {1, 3}}), 2), (Bytes{}));
  // Data that stop without an end code keep what they gave.
  EXPECT_EQ(DecodeCodes(Pack({{4, 3}, {3, 3}, {2, 3}, {1, 3}, {0, 4}, {1, 4}, {2, 4}}), 2),
            (Bytes{3, 2, 1, 0, 1, 2}));
}

TEST(GifLzw, AFullTableStopsGrowingUntilTheNextClearCode) {
  // 8-bit literals with no clear code: the table fills at 4096 entries and
  // the codes stay 12 bits long.
  std::vector<std::pair<unsigned, unsigned>> codes{{256, 9}};
  Bytes expected;
  unsigned size = 9;
  for (unsigned i = 0, next = 258; i < 5000; ++i) {
    codes.push_back({i % 251, size});
    expected.push_back(static_cast<uint8_t>(i % 251));
    // Mirrors the decoder's growth: the first code after a clear adds no entry, hence i > 0. At i
    // = 254 next reaches 512, so the following code is 10 bits wide. Entries 258 to 4095 are used
    // up at i = 3838, and the remaining codes run against the full table.
    if (i > 0 && next < 4096 && ++next > (1u << size) - 1 && size < 12) ++size;
  }
  // The clear code itself still has the full 12 bits; only after it do the codes return to 9.
  codes.push_back({256, 12});
  codes.push_back({7, 9});
  codes.push_back({257, 9});
  expected.push_back(7);
  EXPECT_EQ(DecodeCodes(Pack(codes), 8), expected);
}

TEST(GifDecode, OtherSizesAreDrawnFromTheTopLeftAndCutAtThePage) {
  struct Case {
    uint16_t width, height;
    size_t rows;
  };
  // Width 400 must consume 80 dropped pixels per row or the next row would start wrongly; height
  // 300 stops after row 199.
  for (const Case c : {Case{100, 3, 3}, Case{400, 50, 50}, Case{320, 300, 200}, Case{1, 200, 200}}) {
    GifImage image = Full();
    image.width = c.width;
    image.height = c.height;
    image.pixels = PixelsOf(c.width, c.height, Pattern);
    const Decoded d = Decode(testing::GifFile(image));
    ASSERT_TRUE(d.picture) << c.width;
    EXPECT_EQ(d.picture->rows, c.rows);
    for (size_t y = 0; y < 200; ++y)
      for (size_t x = 0; x < 320; ++x) {
        const uint8_t expected = x < c.width && y < c.height ? Pattern(x, y) : 0xAA;
        ASSERT_EQ(PlanePixel(*d.planes, x, y), expected) << c.width << "x" << c.height << " at " << x << "," << y;
      }
  }
}

TEST(GifDecode, TruncatedDataKeepWhatWasDecoded) {
  Bytes file = testing::GifFile(Full());
  file.resize(file.size() / 2);
  const Decoded d = Decode(file);
  ASSERT_TRUE(d.picture);
  // The row count comes from the image descriptor, not from how far the data reached.
  EXPECT_EQ(d.picture->rows, 200u);
  EXPECT_EQ(PlanePixel(*d.planes, 5, 10), Pattern(5, 10));
  EXPECT_EQ(PlanePixel(*d.planes, 319, 199), 0xAA);
}

TEST(GifDecode, AFileThatCannotBeShownLeavesThePlanesAlone) {
  const Bytes good = testing::GifFile(Full());
  // Signature and screen descriptor, then 256 colours of 3 bytes. From here the separator is at 0,
  // width at 5-6, height at 7-8, flags at 9 and the minimum code size at 10, as Full() has neither
  // extensions nor a local table.
  const size_t imageStart = 13 + 768;
  struct Case {
    const char* what;
    Bytes file;
  };
  // Width 320 is 0x0140, so both bytes must be cleared; height 200 fits in its low byte, so one is
  // enough.
  std::vector<Case> cases = {
      {"empty", {}},
      {"not a GIF", [&] { Bytes f = good; f[0] = 'J'; return f; }()},
      {"cut in the screen descriptor", Bytes(good.begin(), good.begin() + 10)},
      {"cut in the global colour table", Bytes(good.begin(), good.begin() + 500)},
      {"cut in the image descriptor", Bytes(good.begin(), good.begin() + imageStart + 5)},
      {"cut before the code size", Bytes(good.begin(), good.begin() + imageStart + 10)},
      {"no image", [&] { Bytes f(good.begin(), good.begin() + imageStart); f.push_back(0x3B); return f; }()},
      {"an unknown block", [&] { Bytes f = good; f[imageStart] = 0x00; return f; }()},
      {"an extension without its terminator", [&] {
         Bytes f(good.begin(), good.begin() + imageStart);
         // The sub-block announces 5 bytes but only 2 follow.
         f.insert(f.end(), {0x21, 0xFE, 0x05, 'a', 'b'});
         return f;
       }()},
      {"code size 1", [&] { Bytes f = good; f[imageStart + 10] = 1; return f; }()},
      {"code size 9", [&] { Bytes f = good; f[imageStart + 10] = 9; return f; }()},
      {"width 0", [&] { Bytes f = good; f[imageStart + 5] = 0; f[imageStart + 6] = 0; return f; }()},
      {"height 0", [&] { Bytes f = good; f[imageStart + 7] = 0; return f; }()},
  };
  for (const Case& c : cases) {
    const Decoded d = Decode(c.file);
    EXPECT_FALSE(d.picture) << c.what;
    EXPECT_EQ(std::count(d.planes->begin(), d.planes->end(), 0xAA), static_cast<ptrdiff_t>(kGifWorkBytes)) << c.what;
  }
}

}  // namespace
}  // namespace kv9::intro::pictures
