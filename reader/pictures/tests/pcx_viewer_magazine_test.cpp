// The magazine's two stand-alone pictures on the VGA, against a decode of
// the files made without the viewer.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "content/pictures/pcx.h"
#include "reader/pictures/tests/pcx_viewer_fixture.h"
#include "tests/support/files.h"

namespace kv9::reader::testing {
namespace {

// The file is read as a string of char and copied byte by byte into unsigned values, so that bytes
// from 80h up compare correctly with pixels and colours.
std::vector<uint8_t> MagazineFile(const std::string& name) {
  const std::string bytes = tests::readFile(std::filesystem::path(KV9_MAGAZINE_DIR) / name);
  return {bytes.begin(), bytes.end()};
}

TEST(PcxViewerMagazine, Metall4FillsMode13hWithItsPalette) {
  const std::vector<uint8_t> file = MagazineFile("metall4.pcx");
  // A 256-colour file must hold more than the 128-byte header and the 768-byte palette (256
  // entries of 3 bytes); the fatal check stops before the decoder gets a truncated file.
  ASSERT_GT(file.size(), 128u + 768u);
  const pictures::PcxPicture direct = pictures::decodePcx(file);
  ASSERT_EQ(direct.image.width(), 320);
  ASSERT_EQ(direct.image.height(), 200);

  ViewerPc pc(pc::VideoAdapter::Vga);
  pc.writeFile("metall4.pcx", file);
  const ViewOutcome out = pc.view("metall4.pcx");
  ASSERT_EQ(out.run.exitCode, 0);
  EXPECT_EQ(pc.biosByte(0x49), 0x13);
  // Mismatches are summed and checked once, so a shifted picture gives one failure with a count
  // and not up to 64,000 messages.
  int wrong = 0;
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x) wrong += pc.chainedPixel(x, y) != direct.image.at(x, y);
  EXPECT_EQ(wrong, 0);
  const auto& dac = pc.devices().vga.dac;
  for (const int i : {0, 1, 100, 200, 255}) {
    const auto rgb = direct.image.palette()[i];
    // The DAC holds 6 bits per channel, so a file value loses its two low bits: 255 becomes 63 and
    // 130 becomes 32.
    EXPECT_EQ(dac[3u * i], rgb.r >> 2) << i;
    EXPECT_EQ(dac[3u * i + 1], rgb.g >> 2) << i;
    EXPECT_EQ(dac[3u * i + 2], rgb.b >> 2) << i;
  }
}

TEST(PcxViewerMagazine, Kvwerb2FillsMode12hFromRow1) {
  const std::vector<uint8_t> file = MagazineFile("kvwerb2.pcx");
  ASSERT_GT(file.size(), 128u);
  const pictures::PcxPicture direct = pictures::decodePcx(file);
  ASSERT_EQ(direct.image.width(), 640);
  ASSERT_EQ(direct.image.height(), 480);

  ViewerPc pc(pc::VideoAdapter::Vga);
  pc.writeFile("kvwerb2.pcx", file);
  const ViewOutcome out = pc.view("kvwerb2.pcx");
  ASSERT_EQ(out.run.exitCode, 0);
  EXPECT_EQ(pc.biosByte(0x49), 0x12);
  int wrong = 0;
  for (int x = 0; x < 640; ++x) wrong += pc.planarPixel(x, 0) != 0;
  for (int y = 1; y < 480; ++y)
    for (int x = 0; x < 640; ++x) wrong += pc.planarPixel(x, y) != direct.image.at(x, y - 1);
  EXPECT_EQ(wrong, 0);
  const auto& vga = pc.devices().vga;
  for (int i = 0; i < 16; ++i) {
    const auto rgb = direct.image.palette()[i];
    // In mode 12h a pixel value selects an attribute register, which in turn selects the DAC
    // entry; reading entry i directly would test the wrong colour wherever the two differ.
    const size_t at = 3u * vga.attribute[static_cast<size_t>(i)];
    EXPECT_EQ(vga.dac[at], rgb.r >> 2) << i;
    EXPECT_EQ(vga.dac[at + 1], rgb.g >> 2) << i;
    EXPECT_EQ(vga.dac[at + 2], rgb.b >> 2) << i;
  }
}

}  // namespace
}  // namespace kv9::reader::testing
