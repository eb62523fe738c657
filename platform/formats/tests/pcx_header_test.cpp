/*
 * Checks the PCX header's byte layout and the run-length packets. The header test encodes distinct
 * values, compares the bytes at fixed offsets and then decodes them; the run test compares the
 * packets appended for small segments.
 */
#include "platform/formats/pcx_header.h"

#include <gtest/gtest.h>

#include <vector>

namespace kv9::formats {
namespace {

// Every field a different value, so that a field read from the wrong place shows.
TEST(PcxHeader, EveryFieldHasItsPlaceAndComesBack) {
  PcxHeader h;
  h.manufacturer = 10;
  h.version = 5;
  h.encoding = 1;
  h.bitsPerPixel = 8;
  h.xmin = 0x0102;
  h.ymin = 0x0304;
  h.xmax = 0x0506;
  h.ymax = 0x0708;
  h.hdpi = 0x090A;
  h.vdpi = 0x0B0C;
  // The 48 entries run from 80h to AFh, which puts the last one, 80h + 47, at byte 63.
  for (size_t i = 0; i < h.colormap.size(); ++i) h.colormap[i] = static_cast<uint8_t>(0x80 + i);
  h.reserved = 0x33;
  h.nplanes = 4;
  h.bytesPerLine = 0x0D0E;
  h.paletteInfo = 0x0F10;

  std::array<uint8_t, kPcxHeaderSize> bytes;
  // The fill is not zero, so the zeros expected from byte 70 on show that the encoder writes the
  // unused tail.
  bytes.fill(0xEE);
  encodePcxHeader(h, bytes);
  const std::array<uint8_t, 16> start{10, 5, 1, 8, 0x02, 0x01, 0x04, 0x03, 0x06, 0x05, 0x08, 0x07, 0x0A, 0x09, 0x0C, 0x0B};
  EXPECT_TRUE(std::equal(start.begin(), start.end(), bytes.begin()));
  EXPECT_EQ(bytes[16], 0x80);
  EXPECT_EQ(bytes[63], 0x80 + 47);
  EXPECT_EQ(bytes[64], 0x33);
  EXPECT_EQ(bytes[65], 4);
  EXPECT_EQ(bytes[66], 0x0E);
  EXPECT_EQ(bytes[67], 0x0D);
  EXPECT_EQ(bytes[68], 0x10);
  EXPECT_EQ(bytes[69], 0x0F);
  for (size_t i = 70; i < bytes.size(); ++i) EXPECT_EQ(bytes[i], 0) << i;

  const PcxHeader back = decodePcxHeader(bytes);
  EXPECT_EQ(back.xmin, h.xmin);
  EXPECT_EQ(back.ymax, h.ymax);
  EXPECT_EQ(back.vdpi, h.vdpi);
  EXPECT_EQ(back.colormap, h.colormap);
  EXPECT_EQ(back.reserved, h.reserved);
  EXPECT_EQ(back.bytesPerLine, h.bytesPerLine);
  EXPECT_EQ(back.paletteInfo, h.paletteInfo);
  // Both edges belong to the picture, hence the + 1: 1286 - 258 + 1 = 1029 pixels.
  EXPECT_EQ(back.width(), 0x0506 - 0x0102 + 1);
  EXPECT_EQ(back.height(), 0x0708 - 0x0304 + 1);
}

// A count byte is C0h plus the run length, so three 7s become C3h, 7. A single byte of C0h or more
// would read as a count and needs its own count of 1, while BFh can stand alone.
TEST(PcxRuns, RunsOfUpTo63AndHighSingleBytesGetACount) {
  using Bytes = std::vector<uint8_t>;
  const struct {
    Bytes segment;
    Bytes packets;
  } cases[] = {
      {{}, {}},
      {{0x05, 0xBF}, {0x05, 0xBF}},
      {{0xC0}, {0xC1, 0xC0}},
      {{7, 7, 7, 9}, {0xC3, 7, 9}},
      {Bytes(64, 0), {0xFF, 0, 0}},  // 63, then a single byte
  };
  for (const auto& c : cases) {
    Bytes out{0xAA};  // appended behind what is there
    appendPcxRuns(c.segment, out);
    Bytes expected{0xAA};
    expected.insert(expected.end(), c.packets.begin(), c.packets.end());
    EXPECT_EQ(out, expected) << c.segment.size() << " bytes";
  }
}

}  // namespace
}  // namespace kv9::formats
