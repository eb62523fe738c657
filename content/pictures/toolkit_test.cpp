// The painting toolkit: dithering, masks, fonts, bevels and line placement.

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "content/pictures/bevel.h"
#include "content/fonts/gen/sheet.h"
#include "content/pictures/caption_font.h"
#include "content/pictures/dither.h"
#include "content/pictures/logo_font.h"
#include "content/pictures/mask.h"
#include "content/pictures/placement.h"
#include "content/pictures/shapes.h"
#include "platform/cp437/cp437.h"

namespace kv9::pictures {
namespace {

TEST(Dither, EndsArePureAndMiddlesMixInProportion) {
  static constexpr std::array<uint8_t, 3> ramp = {4, 9, 2};
  for (double t : {0.0, 0.5, 1.0}) {
    int expected = t == 0.0 ? 4 : t == 1.0 ? 2 : 9;
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) EXPECT_EQ(dither(ramp, t, x, y), expected) << t;
  }
  // A quarter of the way from 4 to 9: 16 of the 64 cells show 9.
  int upper = 0;
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) upper += dither(ramp, 0.125, x, y) == 9;
  EXPECT_EQ(upper, 16);
}

TEST(Mask, InsideDistanceCountsToTheNearestOutsidePixel) {
  Mask m(9, 9);
  fillRect(m, 2, 2, 7, 7);  // pixels 2-6
  EXPECT_EQ(m.count(), 25);
  const std::vector<float> d = m.insideDistance();
  EXPECT_FLOAT_EQ(d[4 * 9 + 4], 3.0f);
  EXPECT_FLOAT_EQ(d[2 * 9 + 4], 1.0f);
  EXPECT_FLOAT_EQ(d[0], 0.0f);
  // The picture's edge counts as outside.
  Mask full(3, 3);
  fillRect(full, 0, 0, 3, 3);
  EXPECT_FLOAT_EQ(full.insideDistance()[4], 2.0f);
}

TEST(Mask, Scale2xRoundsDiagonalsAndKeepsBlocks) {
  Mask diagonal(2, 2);
  diagonal.set(0, 0);
  diagonal.set(1, 1);
  Mask big = diagonal.scale2x();
  EXPECT_EQ(big.width(), 4);
  EXPECT_TRUE(big.at(1, 1));
  EXPECT_TRUE(big.at(2, 2));
  EXPECT_TRUE(big.at(1, 2) || big.at(2, 1));  // the step is filled in
  // A block keeps its edges and only its outermost corners round off.
  Mask block(3, 3);
  fillRect(block, 0, 0, 3, 3);
  const Mask round = block.scale2x();
  EXPECT_EQ(round.count(), 36 - 4);
  EXPECT_FALSE(round.at(0, 0));
  EXPECT_TRUE(round.at(1, 0));
  EXPECT_TRUE(round.at(0, 1));
}

TEST(CaptionFont, CoversTheMagazinesCharacters) {
  const CaptionFont& font = CaptionFont::standard();
  const std::string letters =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789ÄÖÜäöüß.,:;!?-+=/()[]\"'*&%@#_<>";
  const Mask all = font.render(letters);
  EXPECT_GT(all.count(), 0);
  size_t pos = 0;
  while (pos < letters.size()) {
    size_t start = pos;
    auto c = cp437::decodeUtf8(letters, pos);
    ASSERT_TRUE(c);
    ASSERT_TRUE(font.has(*c)) << letters.substr(start, pos - start);
    EXPECT_GT(font.render(letters.substr(start, pos - start)).count(), 0) << letters.substr(start, pos - start);
  }
  // Umlauts differ from their plain letters only by the dots.
  EXPECT_GT(font.render("Ä").count(), font.render("A").count());
  EXPECT_EQ(font.textWidth("Ab"), font.glyph(U'A').width + 1 + font.glyph(U'b').width);
  EXPECT_THROW(font.textWidth("€"), std::invalid_argument);
}

// The font takes its glyphs from a proportional sheet: widths as drawn,
// composed letters as wide as their base.
TEST(CaptionFont, ReadsItsSheetWithWidthsAsDrawn) {
  std::string sheet = "0x41 A\n";
  for (int row = 0; row < 16; ++row) sheet += row == 5 ? "#.#\n" : "...\n";
  sheet += "\n0x8E \xc3\x84\n= A + dots\n\nmark dots\n";
  for (int row = 0; row < 16; ++row) sheet += row == 1 ? ".#......\n" : "--------\n";
  const CaptionFont font(sheet, "t.txt");
  EXPECT_EQ(font.glyph(U'A').width, 3);
  EXPECT_EQ(font.glyph(U'A').rows[5], 0xA0);
  EXPECT_EQ(font.glyph(U'Ä').width, 3);
  EXPECT_EQ(font.glyph(U'Ä').rows[1], 0x40);
  EXPECT_EQ(font.glyph(U'Ä').rows[5], 0xA0);
  EXPECT_FALSE(font.has(U'B'));
  EXPECT_THROW(CaptionFont("0x41 A\n#\n", "t.txt"), fonts::gen::SheetError);
}

TEST(LogoFont, DrawsEveryLetterAtTheRequestedSize) {
  const LogoFont& font = LogoFont::standard();
  for (char c : std::string("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-!.()")) {
    ASSERT_TRUE(font.has(c)) << c;
    EXPECT_GT(font.render(std::string(1, c), 4, 4).count(), 0) << c;
  }
  const Mask m = font.render("KV", 5, 6);
  EXPECT_EQ(font.columns("KV"), 6 + 1 + 6);
  EXPECT_EQ(m.width(), 13 * 5);
  EXPECT_EQ(m.height(), 60);
  // Half cells: the chamfered top-left corner of O stays empty, its middle inked.
  const Mask o = font.render("O", 10, 10);
  EXPECT_FALSE(o.at(1, 1));
  EXPECT_TRUE(o.at(8, 8));
  EXPECT_THROW(font.render("k", 4, 4), std::invalid_argument);
  EXPECT_THROW(LogoFont("0x41 A\n##\n", "t.txt"), fonts::gen::SheetError);  // ten rows, not one
  EXPECT_THROW(LogoFont("0x41 A\n= blank\n", "t.txt"), fonts::gen::SheetError);
}

TEST(Bevel, LightAboveAndLeftDarkBelowAndRight) {
  Canvas c(20, 20, 16);
  bevelBox(c, 2, 3, 15, 16, 14, 8, 2);
  EXPECT_EQ(c.at(2, 3), 14);
  EXPECT_EQ(c.at(8, 4), 14);
  EXPECT_EQ(c.at(3, 9), 14);
  EXPECT_EQ(c.at(8, 16), 8);
  EXPECT_EQ(c.at(8, 15), 8);
  EXPECT_EQ(c.at(14, 9), 8);
  EXPECT_EQ(c.at(15, 16), 8);
  EXPECT_EQ(c.at(15, 3), 8);  // the far corners go to the dark side
  EXPECT_EQ(c.at(8, 9), 0);   // the inside is left alone
}

TEST(Placement, FileLinesLandShiftedOnTheScreen) {
  Canvas screen(8, 480, 16);
  for (int y = 2; y < 480; ++y) screen.set(y % 8, y, 1 + y % 15);
  const Canvas file = toFileImage(screen, kMenuLoader16);
  for (int line = 0; line < 478; ++line)
    for (int x = 0; x < 8; ++x) ASSERT_EQ(file.at(x, line), screen.at(x, line + 2)) << line;
  EXPECT_EQ(toScreenImage(file, kMenuLoader16).pixels(), screen.pixels());
  // The stand-alone loader shows 479 lines from row 1.
  const Canvas standalone = toScreenImage(toFileImage(screen, kStandaloneLoader16), kStandaloneLoader16);
  for (int y = 1; y < 480; ++y)
    for (int x = 0; x < 8; ++x) ASSERT_EQ(standalone.at(x, y), screen.at(x, y)) << y;
}

}  // namespace
}  // namespace kv9::pictures
