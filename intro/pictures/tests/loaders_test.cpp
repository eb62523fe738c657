// The loaders on the intro's headless PC: what reaches the screen, the DAC
// and the block slots, and how a missing or faulty file ends (or does not
// end) the program.

#include <gtest/gtest.h>

#include "intro/pictures/pictures.h"
#include "intro/pictures/tests/picture_fixtures.h"
#include "intro/testing/intro_fixture.h"
#include "intro/video/block_slots.h"
#include "intro/video/modes.h"
#include "intro/video/vga_ports.h"
#include "intro/video/video_memory.h"

namespace kv9::intro::pictures {
namespace {

using testing::Bytes;

// Bands 32 pixels wide: runs enough to keep the ILBM under 64 KiB.
uint8_t Pattern(size_t x, size_t y) { return static_cast<uint8_t>((x / 32) * 23 + y * 7 + 1); }
// The third component wraps at 256: entry 77 is 178, 77, 181, which the DAC should hold as 44, 19,
// 45.
std::array<uint8_t, 3> Colours(size_t i) {
  return {static_cast<uint8_t>(255 - i), static_cast<uint8_t>(i), static_cast<uint8_t>(i * 9)};
}

class Loaders : public intro::testing::IntroFixture {
 protected:
  // The 6-bit DAC entry i as the VGA holds it.
  std::array<uint8_t, 3> Dac(size_t i) { return {Vga().dac[3 * i], Vga().dac[3 * i + 1], Vga().dac[3 * i + 2]}; }
  bool DacAllBlack() { return std::all_of(Vga().dac.begin(), Vga().dac.end(), [](uint8_t v) { return v == 0; }); }
};

TEST_F(Loaders, AnIlbmPictureFillsRows1To199AndLeavesTheTopRowAlone) {
  WriteFile("PICTURE.IFF", testing::IffPicture(Pattern, Colours));
  const auto exit = RunIntroPiece([] {
    video::SetVideoMode(0x13);
    // Only the 320 pixels of the top row get colour 9, so a picture drawn from offset 0 would
    // overwrite them and fail the first check below.
    video::FillVideo(0, 9, 320);
    // The file was written as PICTURE.IFF, so the load succeeds only if the lookup ignores case.
    LoadIffPicture("picture.iff", true, true);
  });
  EXPECT_EQ(exit, 0) << Output();
  for (int x = 0; x < 320; ++x) ASSERT_EQ(Pixel13(x, 0), 9) << x;
  // Screen row y shows image row y - 1. Image row 199 therefore has no place on the screen and is
  // never compared.
  for (int y = 1; y < 200; ++y)
    for (int x = 0; x < 320; ++x) ASSERT_EQ(Pixel13(x, y), Pattern(x, y - 1)) << x << "," << y;
  for (size_t i : {size_t{0}, size_t{77}, size_t{255}})
    EXPECT_EQ(Dac(i), (std::array<uint8_t, 3>{uint8_t(Colours(i)[0] >> 2), uint8_t(Colours(i)[1] >> 2),
                                               uint8_t((Colours(i)[2] & 0xFF) >> 2)}));
}

TEST_F(Loaders, WithoutAllChunksOrWithoutItsFlagsTheIlbmLoaderLeavesScreenOrPaletteAlone) {
  struct Case {
    const char* what;
    Bytes file;
    bool showPixels, setPalette;
    bool pixelsShown, paletteSet;
  };
  const Bytes picture = testing::IffPicture(Pattern, Colours);
  const Bytes noBody = testing::IffFile({{"BMHD", Bytes(20)}, {"CMAP", testing::CmapData(Colours)}});
  // The last two flags are the expected result. Without a BODY both stay false although the caller
  // asks for pixels and palette.
  for (const Case& c : {Case{"no BODY", noBody, true, true, false, false},
                        Case{"pixels only", picture, true, false, true, false},
                        Case{"palette only", picture, false, true, false, true}}) {
    WriteFile("PICTURE.IFF", c.file);
    RunIntroPiece([&] {
      video::SetVideoMode(0x13);
      // 64000 bytes are the whole 320 × 200 screen, so a pixel the loader leaves alone still reads
      // 9. A shown picture has Pattern(100, 99) = 763 there, which wraps to 251 and cannot be
      // mistaken for the fill.
      video::FillVideo(0, 9, 64000);
      LoadIffPicture("PICTURE.IFF", c.showPixels, c.setPalette);
    });
    EXPECT_EQ(Pixel13(100, 100), c.pixelsShown ? Pattern(100, 99) : 9) << c.what;
    // Where no palette is set the DAC must end black, not with the mode's default colours. A
    // caller that asks for pixels only gets a picture that stays invisible until it sets a
    // palette.
    EXPECT_EQ(DacAllBlack(), !c.paletteSet) << c.what << ": the palette goes black while the file loads";
  }
}

TEST_F(Loaders, AnIlbmFileThatIsMissingOrTooLargeEndsTheProgramWithTheIoError) {
  struct Case {
    const char* what;
    std::optional<size_t> size;  // none: no file
    std::optional<int> exit;
  };
  const Bytes picture = testing::IffPicture(Pattern, Colours);
  // The missing case has to come first, because the later rounds write KV9DEMO.000 and nothing in
  // the loop deletes it. The two sizes sit on either side of the limit: 0xFFFF bytes still load,
  // 0x10000 end the program.
  for (const Case& c : {Case{"missing", std::nullopt, 2}, Case{"64 KiB", 0x10000, 100},
                        Case{"one byte less", 0xFFFF, 0}}) {
    if (c.size) {
      Bytes file = picture;
      // The picture is shorter than both sizes, so this only appends zeros. They hold no tag, and
      // the file of 0xFFFF bytes remains a complete picture.
      file.resize(*c.size, 0);
      WriteFile("KV9DEMO.000", file);
    }
    // Stays false when the loader ends the program instead of returning, which the exit code alone
    // would not show.
    bool returned = false;
    const auto exit = RunIntroPiece([&] {
      video::SetVideoMode(0x13);
      LoadIffPicture("kv9demo.000", true, true);
      returned = true;
    });
    EXPECT_EQ(exit, c.exit) << c.what;
    EXPECT_EQ(returned, c.exit == 0) << c.what;
    if (c.exit != 0) {
      EXPECT_NE(Output().find("Runtime error " + std::to_string(*c.exit) + " at "), std::string::npos) << Output();
      // The message carries the name as the caller spelled it, in lower case, not as the file was
      // written.
      EXPECT_NE(Output().find("kv9demo.000"), std::string::npos) << Output();
    }
  }
}

Bytes Gif() {
  testing::GifImage image;
  image.globalTable = testing::RampTable(256);
  for (size_t y = 0; y < 200; ++y)
    for (size_t x = 0; x < 320; ++x) image.pixels.push_back(Pattern(x, y));
  return testing::GifFile(image);
}

TEST_F(Loaders, AGifGoesIntoEachPageItIsLoadedToWithItsColours) {
  Bytes file(37, 0xEE);  // the picture need not start the file
  const Bytes gif = Gif();
  file.insert(file.end(), gif.begin(), gif.end());
  WriteFile("KV9DEMO.END", file);
  RunIntroPiece([] {
    video::EnterModeX();
    // In Mode X one address covers four pixels, so a page takes 320 × 200 / 4 = 16000 addresses
    // and page 1 starts at 16000. Loading to both checks that the second load leaves the first
    // page intact; page 2 must stay untouched.
    LoadGifToPage("kv9demo.end", 37, 0);
    LoadGifToPage("kv9demo.end", 37, 16000);
  });
  for (int page : {0, 1})
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 320; ++x) ASSERT_EQ(PixelX(page, x, y), Pattern(x, y)) << page << ":" << x << "," << y;
  EXPECT_EQ(PixelX(2, 10, 10), 0);
  // The ramp's third component is 3 × 200 = 600, which wraps to 88, so the entry is 50, 13, 22 at
  // 6 bits.
  EXPECT_EQ(Dac(200), (std::array<uint8_t, 3>{200 >> 2, 55 >> 2, (600 & 255) >> 2}));
}

TEST_F(Loaders, AGifThatCannotBeShownLeavesItsPageBlackAndTheSceneGoesOn) {
  Bytes notGif = Gif();
  // Turns the signature into GXF and leaves the rest of the file valid.
  notGif[1] = 'X';
  WriteFile("NOTGIF.GIF", notGif);
  WriteFile("GOOD.GIF", Gif());
  struct Case {
    const char* what;
    const char* name;
    uint32_t offset;
  };
  for (const Case& c : {Case{"missing", "MISSING.GIF", 0}, Case{"not a GIF", "NOTGIF.GIF", 0},
                        Case{"offset past the end", "GOOD.GIF", 1000000}}) {
    bool returned = false;
    RunIntroPiece([&] {
      video::EnterModeX();
      // With all four planes enabled each byte written sets four pixels, so 2 × 16000 bytes fill
      // pages 0 and 1 completely. With fewer planes some columns would already be 0 and the black
      // check would prove nothing for them.
      video::WriteIndexed(video::kSequencer, video::kSeqMapMask, 0x0F);
      video::FillVideo(0, 5, 2 * 16000);
      LoadGifToPage(c.name, c.offset, 16000);
      returned = true;
    });
    EXPECT_TRUE(returned) << c.what;
    // Columns 0 to 3 lie in the four different planes and 319 is the last column. Row 199 is the
    // end of the page, so a clear that misses a plane or stops early is noticed.
    for (int x : {0, 1, 2, 3, 319}) {
      EXPECT_EQ(PixelX(1, x, 199), 0) << c.what;
      EXPECT_EQ(PixelX(0, x, 0), 5) << c.what << ": the other page stays";
    }
    EXPECT_EQ(Dac(15), (std::array<uint8_t, 3>{63, 63, 63})) << c.what << ": the default palette stays";
  }
}

TEST_F(Loaders, ABlockFileGoesIntoItsSlotAndOnTheScreen) {
  // 3 × 2 pixels and a byte more than the header says.
  WriteFile("KV9DEMO.BRA", Bytes{3, 0, 2, 0, 11, 12, 13, 21, 22, 23, 99});
  RunIntroPiece([] {
    video::SetVideoMode(0x13);
    LoadBlockFile(230, 100, 2, "kv9demo.bra");
  });
  const video::PictureBlock& block = video::BlockSlot(2);
  EXPECT_EQ(block.width, 3);
  EXPECT_EQ(block.height, 2);
  // The header's 3 × 2 decides how much is kept: six pixels, row by row, without the trailing 99.
  EXPECT_EQ(block.pixels, (Bytes{11, 12, 13, 21, 22, 23}));
  EXPECT_EQ(Pixel13(230, 100), 11);
  EXPECT_EQ(Pixel13(232, 101), 23);
  // The first column to the right of the block must stay black.
  EXPECT_EQ(Pixel13(233, 101), 0);
}

TEST_F(Loaders, AMissingBlockFileChangesNothingAndAShortOneIsAShortRead) {
  // The header promises 3 × 2 = 6 pixels but only five follow.
  WriteFile("SHORT.BRA", Bytes{3, 0, 2, 0, 11, 12, 13, 21, 22});
  struct Case {
    const char* what;
    const char* name;
    std::optional<int> exit;
  };
  for (const Case& c : {Case{"missing", "kv9demo.bra", 0}, Case{"short", "short.bra", 100}}) {
    const auto exit = RunIntroPiece([&] {
      video::SetVideoMode(0x13);
      video::ResetBlockSlots();
      LoadBlockFile(230, 100, 2, c.name);
      // Reached only in the missing case, where the loader returns. The short file ends the
      // program inside LoadBlockFile, so neither this check nor PutBlock runs, and the screen
      // stays black in both cases.
      EXPECT_EQ(video::BlockSlot(2).width, 0);
      video::PutBlock(230, 100, 2);
    });
    EXPECT_EQ(exit, c.exit) << c.what << Output();
    EXPECT_EQ(Pixel13(230, 100), 0) << c.what;
  }
  EXPECT_NE(Output().find("short.bra"), std::string::npos) << Output();
}

}  // namespace
}  // namespace kv9::intro::pictures
