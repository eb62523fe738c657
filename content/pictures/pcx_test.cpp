/*
 * Encodes small canvases with encodePcx and checks both the raw bytes and what decodePcx makes of
 * them. The round-trip tests compare pixels, palette and the end of the run data, others the exact
 * run bytes and the header fields. The rejection tests damage one valid 256-colour file in a
 * single way per case and expect PcxError. A 256-colour file ends in a 769-byte palette block,
 * which has to be left out when runs are read; a 16-colour file ends with its run data.
 */
#include "content/pictures/pcx.h"

#include <gtest/gtest.h>

#include <vector>

namespace kv9::pictures {
namespace {

// Red wraps after entry 63 and blue after 36, but green falls steadily, so no two entries are
// given the same colour. The tests compare with the canvas's palette, not with this formula.
Canvas paletteCanvas(int w, int h, int colours) {
  Canvas c(w, h, colours);
  for (int i = 0; i < colours; ++i) c.palette().set(i, {uint8_t(i * 4), uint8_t(255 - i), uint8_t(i * 7)});
  return c;
}

// Splits the run-length data after the header into its (count, value) runs.
struct RleRun {
  int count;
  uint8_t value;
};
// `end` must be the end of the run data, or palette bytes would be read as runs.
std::vector<RleRun> runs(const std::vector<uint8_t>& file, size_t end) {
  std::vector<RleRun> out;
  for (size_t i = kPcxHeaderSize; i < end;) {
    // From 0xC0 up, the low six bits are a count and the next byte the value: 0xC5 0x07 gives {5,
    // 7}.
    if (file[i] >= 0xC0) {
      out.push_back({file[i] & 0x3F, file[i + 1]});
      i += 2;
    } else {
      out.push_back({1, file[i]});
      i += 1;
    }
  }
  return out;
}

TEST(PcxWriter, RoundTripsLongRunsAndHighValues256) {
  Canvas c = paletteCanvas(150, 4, 256);
  for (int x = 0; x < 150; ++x) {
    c.set(x, 0, 0xC5);                    // one value across more than two runs' worth
    c.set(x, 1, 0xC0 + x % 64);           // every value needing an escape, alone
    c.set(x, 2, x < 75 ? 0x3F : 0xFF);    // two long runs, the second of escaped values
    c.set(x, 3, (x * 37) % 256);          // mixed
  }
  const std::vector<uint8_t> file = encodePcx(c);
  const PcxPicture back = decodePcx(file);
  EXPECT_EQ(back.image.pixels(), c.pixels());
  for (int i = 0; i < 256; ++i) EXPECT_EQ(back.image.palette()[i], c.palette()[i]) << i;
  // The palette block is a marker byte plus 256 × 3 components: 769 bytes.
  EXPECT_EQ(back.dataEnd, file.size() - 769);
  for (const RleRun& r : runs(file, back.dataEnd)) {
    EXPECT_GE(r.count, 1);
    EXPECT_LE(r.count, 63);
  }
}

TEST(PcxWriter, RoundTripsPlanes16WithOddWidth) {
  Canvas c = paletteCanvas(37, 5, 16);
  // Colour 15 sets the bit in all four planes right up to the last pixel, next to the padding bits
  // that must not come back as pixels.
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 37; ++x) c.set(x, y, y == 2 ? 15 : (x * 3 + y) % 16);
  const std::vector<uint8_t> file = encodePcx(c);
  const PcxPicture back = decodePcx(file);
  EXPECT_EQ(back.header.bytesPerLine, 6);  // 37 pixels need 5 bytes, lines are even
  EXPECT_EQ(back.image.pixels(), c.pixels());
  // The 16 colours sit in the header, so nothing follows the runs.
  EXPECT_EQ(back.dataEnd, file.size());
  for (int i = 0; i < 16; ++i) EXPECT_EQ(back.image.palette()[i], c.palette()[i]) << i;
}

TEST(PcxWriter, EscapesSingleHighBytesAndEndsRunsWithTheLine) {
  Canvas c = paletteCanvas(4, 2, 256);
  const uint8_t rows[2][4] = {{0xC7, 0x01, 0xC7, 0xC7}, {0xC7, 0xC7, 0xC7, 0x02}};
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x) c.set(x, y, rows[y][x]);
  const std::vector<uint8_t> file = encodePcx(c);
  // The last two bytes of line 0 and the first three of line 1 are equal but
  // must not form one run.
  const std::vector<uint8_t> data(file.begin() + kPcxHeaderSize, file.end() - 769);
  // A lone 0xC7 would read as a count of 7, so it becomes C1 C7, while 01 stands as it is.
  EXPECT_EQ(data, (std::vector<uint8_t>{0xC1, 0xC7, 0x01, 0xC2, 0xC7, 0xC3, 0xC7, 0x02}));
}

TEST(PcxWriter, SplitsRunsAtPlaneBoundaries) {
  Canvas c = paletteCanvas(16, 1, 16);
  c.fill(15);  // all four planes are 0xFF bytes
  const std::vector<uint8_t> file = encodePcx(c);
  const std::vector<uint8_t> data(file.begin() + kPcxHeaderSize, file.end());
  // 16 pixels take two bytes per plane; runs that crossed planes would give C8 FF instead.
  EXPECT_EQ(data, (std::vector<uint8_t>{0xC2, 0xFF, 0xC2, 0xFF, 0xC2, 0xFF, 0xC2, 0xFF}));
}

TEST(PcxWriter, FillsTheHeader) {
  Canvas c = paletteCanvas(640, 480, 16);
  const std::vector<uint8_t> file = encodePcx(c, 75, 75);
  const PcxHeader h = readPcxHeader(file);
  EXPECT_EQ(h.manufacturer, 10);
  EXPECT_EQ(h.version, 5);
  EXPECT_EQ(h.encoding, 1);
  EXPECT_EQ(h.bitsPerPixel, 1);
  EXPECT_EQ(h.xmin, 0);
  EXPECT_EQ(h.ymin, 0);
  // The corners are inclusive, so a width of 640 ends at 639.
  EXPECT_EQ(h.xmax, 639);
  EXPECT_EQ(h.ymax, 479);
  EXPECT_EQ(h.hdpi, 75);
  EXPECT_EQ(h.vdpi, 75);
  EXPECT_EQ(h.reserved, 0);
  EXPECT_EQ(h.nplanes, 4);
  EXPECT_EQ(h.bytesPerLine, 80);
  EXPECT_EQ(h.paletteInfo, 1);
  for (int i = 0; i < 16; ++i) {
    EXPECT_EQ(file[16 + 3 * i], c.palette()[i].r);
    EXPECT_EQ(file[17 + 3 * i], c.palette()[i].g);
    EXPECT_EQ(file[18 + 3 * i], c.palette()[i].b);
  }
  // Byte 70 is the first after paletteInfo; the rest of the header is filler.
  for (int i = 70; i < kPcxHeaderSize; ++i) EXPECT_EQ(file[i], 0) << i;
}

struct Corruption {
  const char* what;
  void (*apply)(std::vector<uint8_t>&);
};

// GoogleTest finds this by argument type and prints the case's name instead of its raw bytes.
void PrintTo(const Corruption& c, std::ostream* os) { *os << c.what; }

class PcxReaderRejects : public testing::TestWithParam<Corruption> {};

TEST_P(PcxReaderRejects, BrokenFiles) {
  Canvas c = paletteCanvas(20, 6, 256);
  for (int x = 0; x < 20; ++x) c.set(x, 3, x * 11);
  std::vector<uint8_t> file = encodePcx(c);
  GetParam().apply(file);
  EXPECT_THROW(decodePcx(file), PcxError);
}

// The patched offsets are the maker (0), the planes (65) and the low byte of the line length (66),
// where 4 is less than the 20 pixels need. 0xFF as first data byte claims a run of 63 in a line of
// 20.
INSTANTIATE_TEST_SUITE_P(
    Cases, PcxReaderRejects,
    testing::Values(
        Corruption{"short header", [](std::vector<uint8_t>& f) { f.resize(100); }},
        Corruption{"data cut", [](std::vector<uint8_t>& f) { f.resize(kPcxHeaderSize + 12); }},
        Corruption{"no palette", [](std::vector<uint8_t>& f) { f.resize(f.size() - 769); }},
        Corruption{"wrong maker", [](std::vector<uint8_t>& f) { f[0] = 7; }},
        Corruption{"two planes", [](std::vector<uint8_t>& f) { f[65] = 2; }},
        Corruption{"run across the line", [](std::vector<uint8_t>& f) { f[kPcxHeaderSize] = 0xFF; }},
        Corruption{"line too short", [](std::vector<uint8_t>& f) { f[66] = 4; }}),
    [](const testing::TestParamInfo<Corruption>& info) {
      // Test names may not contain spaces.
      std::string name = info.param.what;
      for (char& ch : name)
        if (ch == ' ') ch = '_';
      return name;
    });

}  // namespace
}  // namespace kv9::pictures
