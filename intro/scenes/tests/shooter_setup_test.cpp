// Before the first frame: the star background, the credit lines' sprites
// and places, and what the two data files become.

#include <gtest/gtest.h>

#include <cstdlib>

#include "content/builtin/credit_lines.h"
#include "intro/scenes/shooter.h"
#include "intro/scenes/shooter_state.h"
#include "intro/scenes/tests/shooter_fixture.h"
#include "intro/video/modes.h"
#include "platform/pc.h"
#include "platform/rtl/random.h"

namespace kv9::intro::scenes::testing {
namespace {

using ShooterSetup = ShooterFixture;

// Judged from the pixels alone: background pages 2 and 3 are compared dot by dot, and page 0 has
// to stay blank while they are filled. The fixed seed gives the same stars on each run, so the
// count checked at the end does not vary.
TEST_F(ShooterSetup, BothBackgroundPagesHoldTheSameFourStarsPerRow) {
  RunIntroPiece([] {
    video::EnterModeX();
    rtl::randSeed() = 777;
    DrawStarBackground();
  });
  int stars = 0;
  for (int y = 0; y < 200; ++y) {
    int row = 0;
    for (int x = 0; x < 320; ++x) {
      const uint8_t c = PixelX(2, x, y);
      ASSERT_EQ(PixelX(3, x, y), c) << x << "," << y;
      EXPECT_EQ(PixelX(0, x, y), 0);
      if (c == 0) continue;
      EXPECT_GE(c, 16);
      EXPECT_LE(c, 31);
      ++row;
    }
    // Dots of one row that land on the same x count once, so a row shows one to four of them.
    EXPECT_GE(row, 1);
    EXPECT_LE(row, 4);
    stars += row;
  }
  // 200 rows of four dots make 800 at most, so fewer than 100 may be lost to shared pixels.
  EXPECT_GT(stars, 700);  // four dots a row, a few on the same pixel
}

// Crosses several widths with earlier starts across the whole range, so that both the cases with
// room and those without are met. The bounds hold in each case, the distance only where some start
// can satisfy it.
TEST_F(ShooterSetup, ALineStartsIn50To269MinusItsWidthAndMoreThan40FromTheLineBefore) {
  RunIntroPiece([] {
    rtl::randSeed() = 4242;
    for (const uint16_t width : {1, 41, 97, 145}) {
      for (int previous = 50; previous < 270; previous += 7) {
        const int x = PlaceCreditLine(width, true, static_cast<int16_t>(previous));
        EXPECT_GE(x, 50);
        EXPECT_LE(x, 269 - width);
        // Unless every start of the range lies within 40 of the line before.
        const bool room = previous - 40 > 50 || previous + 40 < 269 - width;
        // With width 145 the starts are 50 to 124. After a line at 78, 119 to 124 are far enough
        // away; after one at 85, both ends are within 40 (35 and 39), so the distance cannot be
        // asked for.
        if (room) {
          EXPECT_GT(std::abs(x - previous), 40) << width << " after " << previous;
        }
      }
    }
  });
}

// A placement that insisted on a distance above 40 would never return from these calls, so coming
// back at all is half of what is tested.
TEST_F(ShooterSetup, APlacementWithNoRoomStillEnds) {
  RunIntroPiece([] {
    rtl::randSeed() = 99;
    // Too wide for the range: at 50, whatever came before.
    for (const uint16_t width : {220, 221, 320}) {
      // Width 220 is the first without a start of its own: 269 − 220 = 49, already below 50.
      EXPECT_EQ(PlaceCreditLine(width, false, 0), 50);
      EXPECT_EQ(PlaceCreditLine(width, true, 50), 50);
      EXPECT_EQ(PlaceCreditLine(width, true, 200), 50);
    }
    // A 153-pixel line (19 characters) after one at 83: all of 50-116 lies
    // within 40 of it, so the first draw stands.
    for (int i = 0; i < 20; ++i) {
      const int x = PlaceCreditLine(153, true, 83);
      EXPECT_GE(x, 50);
      EXPECT_LE(x, 116);
    }
  });
}

// The sprites are checked after the piece has ended, from the state that PrepareCreditLines leaves
// in Lines. Line numbers count from 1, both arrays from 0.
TEST_F(ShooterSetup, CreditLinesBecomeShadowedSpritesAboveTheScreen) {
  RunIntroPiece([] {
    video::EnterModeX();
    rtl::randSeed() = 31337;
    PrepareCreditLines();
    EXPECT_EQ(video::DrawPage, 0);
  });
  for (int i = 1; i <= kCreditLineCount; ++i) {
    const CreditLine& line = Lines[static_cast<size_t>(i - 1)];
    const std::string_view text = content::CreditLines[static_cast<size_t>(i - 1)];
    // Eight pixels a character and one more column for the shadow: 19 characters make 153.
    EXPECT_EQ(line.sprite.width, 8 * text.size() + 1) << i;
    EXPECT_EQ(line.sprite.height, 8);
    EXPECT_EQ(line.state, -1);
    EXPECT_LE(line.y, -30 * i);
    EXPECT_GT(line.y, -30 * i - 10);
    if (text.empty()) continue;
    // Text in colour 14, its shadow one pixel to the right in colour 4.
    int text14 = 0, shadow4 = 0, other = 0;
    for (const uint8_t p : line.sprite.pixels) {
      text14 += p == 14;
      shadow4 += p == 4;
      other += p != 0 && p != 14 && p != 4;
    }
    EXPECT_GT(text14, 0) << i;
    EXPECT_GT(shadow4, 0) << i;
    EXPECT_EQ(other, 0) << i;
  }
}

// Sample bytes are signed in the file and unsigned in memory, which flips the top bit: −128
// becomes 00h, −1 becomes 7Fh, 0 becomes 80h and 64 becomes C0h.
TEST_F(ShooterSetup, TheFilesGiveSpritesPaletteAndUnsignedSamples) {
  ShooterFiles files;
  files.samples[0] = {0, 1, -1, 127, -128, 64};
  WriteShooterFiles(files);
  std::vector<uint8_t> shot(6);
  RunIntroPiece([&] {
    video::EnterModeX();
    LoadSpritesAndSamples();
    pc::copyFromMemory(Samples[0].data.segment, Samples[0].data.offset, shot);
    EXPECT_EQ(Samples[1].length, 12'000);
    EXPECT_EQ(pc::peek(Samples[1].data.segment, Samples[1].data.offset), 0xE2 ^ 0x80);
    EXPECT_EQ(Samples[2].length, 3'000);
  });
  EXPECT_EQ(shot, (std::vector<uint8_t>{0x80, 0x81, 0x7F, 0xFF, 0x00, 0xC0}));
  EXPECT_EQ(ShipSprite.width, 84);
  EXPECT_EQ(ShipSprite.height, 30);
  EXPECT_EQ(ShipSprite.pixels, std::vector<uint8_t>(84 * 30, 1));
  EXPECT_EQ(ExplosionSprites[3].pixels, std::vector<uint8_t>(16, 44));
  // The DAC holds three bytes a colour, so colour 17 is found at 51, 52 and 53.
  for (const int c : {0, 17, 255}) {
    EXPECT_EQ(Vga().dac[static_cast<size_t>(c * 3 + 0)], PaletteValue(c, 0));
    EXPECT_EQ(Vga().dac[static_cast<size_t>(c * 3 + 1)], PaletteValue(c, 1));
    EXPECT_EQ(Vga().dac[static_cast<size_t>(c * 3 + 2)], PaletteValue(c, 2));
  }
}

// A missing file has to end the program with code 2, a file that runs short with code 100. The cut
// inside the ship takes 1,865 bytes off the end, so reading fails long before the palette.
TEST_F(ShooterSetup, AMissingOrShortFileStopsWithItsIoError) {
  struct Case {
    const char* what;
    bool sprites, samples;
    size_t spritesCut, samplesCut;  // bytes taken off the end
    int exitCode;
  };
  const Case cases[] = {
      {"no sprites.dat", false, true, 0, 0, 2},
      {"no samples.dat", true, false, 0, 0, 2},
      {"sprites.dat without its last palette byte", true, true, 1, 0, 100},
      {"sprites.dat cut inside the ship", true, true, 769 + 4 * 20 + 16 + 1000, 0, 100},
      {"samples.dat without its last byte", true, true, 0, 1, 100},
  };
  for (const Case& c : cases) {
    const ShooterFiles files;
    std::vector<uint8_t> sprites = files.SpritesFile(), samples = files.SamplesFile();
    sprites.resize(sprites.size() - c.spritesCut);
    samples.resize(samples.size() - c.samplesCut);
    // Both files go first, or one from the case before would stand in for a missing one: the first
    // case leaves a samples.dat that the second needs gone.
    RemoveFile("sprites.dat");
    RemoveFile("samples.dat");
    if (c.sprites) WriteFile("sprites.dat", sprites);
    if (c.samples) WriteFile("samples.dat", samples);
    EXPECT_EQ(RunIntroPiece([] {
                video::EnterModeX();
                LoadSpritesAndSamples();
              }),
              c.exitCode)
        << c.what;
    // The closing " at " ends the number, so code 2 cannot match a longer one such as 200.
    EXPECT_NE(Output().find("Runtime error " + std::to_string(c.exitCode) + " at "), std::string::npos)
        << c.what << ": " << Output();
  }
}

}  // namespace
}  // namespace kv9::intro::scenes::testing

namespace kv9::intro::scenes::testing {
namespace {

TEST_F(ShooterSetup, TheShippedFilesLoadWithWhatTheSceneNeeds) {
  UseMagazineFolder();
  EXPECT_EQ(RunIntroPiece([] {
              video::EnterModeX();
              LoadSpritesAndSamples();
            }),
            0)
      << Output();
  EXPECT_GT(ShipSprite.width, 77);  // the second gun fires from x + 77
  EXPECT_GT(ShotSprite.width * ShotSprite.height, 0);
  for (const video::PlanarSprite& e : ExplosionSprites) EXPECT_GT(e.width * e.height, 0);
  EXPECT_GT(Samples[0].length, 0);
  EXPECT_GT(Samples[1].length, 9000);  // only its first part plays
  EXPECT_GT(Samples[2].length, 0);
  // A colour counts as lit when at least one of its three components is above zero.
  auto lit = [](int c) {
    return ShooterPalette[static_cast<size_t>(c * 3)] + ShooterPalette[static_cast<size_t>(c * 3 + 1)] +
               ShooterPalette[static_cast<size_t>(c * 3 + 2)] >
           0;
  };
  // Colours 4 and 14 are the credit lines' shadow and text, 16 to 31 the stars; black entries
  // would make them invisible.
  EXPECT_TRUE(lit(4));
  EXPECT_TRUE(lit(14));
  for (int c = 16; c <= 31; ++c) EXPECT_TRUE(lit(c)) << c;
}

}  // namespace
}  // namespace kv9::intro::scenes::testing
