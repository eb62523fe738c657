// The .fon fonts: loading and its failures, glyph columns and clipping, and
// the spacing of DrawFontText.

#include <gtest/gtest.h>

#include "intro/testing/intro_fixture.h"
#include "intro/text/bitmap_font.h"
#include "intro/text/tests/font_file.h"
#include "intro/video/modes.h"

namespace kv9::intro::text {
namespace {

using testing::FontFile;

class BitmapFont : public intro::testing::IntroFixture {
 protected:
  // Every pixel of the screen that is not 0, as "x,y=colour" in screen order.
  std::string Drawn() {
    std::string out;
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 320; ++x)
        if (const int c = Pixel13(x, y)) out += std::to_string(x) + "," + std::to_string(y) + "=" + std::to_string(c) + " ";
    return out;
  }
};

TEST_F(BitmapFont, LoadFontTakesTheSizeFromGlyphZero) {
  WriteFile("t.fon", FontFile(4, 5).Row(65, 0, 0x8000).Row(65, 19, 0x0001).Bytes());
  RunIntroPiece([] {
    LoadFont("t.fon");
    EXPECT_EQ(FontLastColumn, 4);
    EXPECT_EQ(FontLastRow, 5);
    EXPECT_EQ(FontAdvance, 6);
    EXPECT_EQ(FontMasks[65][0], 0x8000);
    EXPECT_EQ(FontMasks[65][19], 0x0001);
  });
}

TEST_F(BitmapFont, AMissingOrShortFontIsTheIoErrorStopNamingTheFile) {
  EXPECT_EQ(RunIntroPiece([] { LoadFont("8x10.fon"); }), 2);
  EXPECT_NE(Output().find("Runtime error 2 at "), std::string::npos) << Output();
  EXPECT_NE(Output().find("8x10.fon"), std::string::npos) << Output();
  std::vector<uint8_t> shortFile = FontFile(7, 9).Bytes();
  shortFile.resize(5119);
  WriteFile("short.fon", shortFile);
  EXPECT_EQ(RunIntroPiece([] { LoadFont("short.fon"); }), 100);
}

TEST_F(BitmapFont, DrawFontTextPlacesCharactersTheAdvanceApart) {
  // "A": the top-left pixel and the pixel of the last column on row 1.
  WriteFile("t.fon", FontFile(4, 1).Row('A', 0, 0x8000).Row('A', 1, 0x0800).Bytes());
  RunIntroPiece([&] {
    video::SetVideoMode(0x13);
    LoadFont("t.fon");
    DrawFontText("AA A", 10, 20, 9);
    EXPECT_EQ(Drawn(), "10,20=9 16,20=9 28,20=9 14,21=9 20,21=9 32,21=9 ");
    video::SetVideoMode(0x13);
    DrawFontText("", 10, 20, 9);
    EXPECT_EQ(Drawn(), "");
  });
}

TEST_F(BitmapFont, DrawGlyphDrawsColumnsUpToLastColumnAndOnlyOnTheScreen) {
  // A glyph with every mask bit set, in a font of 5 columns and 3 rows.
  FontFile font(4, 2);
  for (int r = 0; r < kFontRows; ++r) font.Row('#', r, 0xFFFF);
  WriteFile("t.fon", font.Bytes());
  RunIntroPiece([&] {
    LoadFont("t.fon");
    video::SetVideoMode(0x13);
    DrawGlyph('#', 100, 50, 3, 0);
    EXPECT_EQ(Drawn(), "100,50=3 100,51=3 100,52=3 ");
    video::SetVideoMode(0x13);
    DrawGlyph('#', 100, 50, 3, 6);  // past the font's last column: the mask's columns 5 and 6 too
    EXPECT_EQ(Drawn().size(), std::string("100,50=3 ").size() * 21);
    video::SetVideoMode(0x13);
    DrawGlyph('#', 318, 198, 3, 4);  // nothing wraps to the next row or past the end
    DrawGlyph('#', -3, -1, 4, 4);
    EXPECT_EQ(Drawn(), "0,0=4 1,0=4 0,1=4 1,1=4 318,198=3 319,198=3 318,199=3 319,199=3 ");
    video::SetVideoMode(0x13);
    DrawGlyph(200, 10, 10, 3, 4);  // no glyph above 127
    EXPECT_EQ(Drawn(), "");
  });
}

TEST_F(BitmapFont, SizesBeyondAGlyphAreCutToItsTwentyRowsAndSixteenColumns) {
  FontFile font(40000, 300);
  for (int r = 0; r < kFontRows; ++r) font.Row('#', r, 0xFFFF);
  WriteFile("t.fon", font.Bytes());
  RunIntroPiece([&] {
    LoadFont("t.fon");
    video::SetVideoMode(0x13);
    DrawGlyph('#', 0, 0, 1, FontLastColumn);
    int drawn = 0;
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 320; ++x) drawn += Pixel13(x, y) != 0;
    EXPECT_EQ(drawn, 16 * 20);
  });
}

}  // namespace
}  // namespace kv9::intro::text
