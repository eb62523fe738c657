// The greetings scroller: one step against the band rule, a key ending it
// within one step, and the length of a whole undisturbed run.

#include <gtest/gtest.h>

#include <array>

#include "intro/sequence/keys.h"
#include "intro/testing/intro_fixture.h"
#include "intro/text/greetings_scroller.h"
#include "intro/text/tests/font_file.h"
#include "intro/video/modes.h"
#include "intro/video/pixels.h"
#include "platform/machine/vga_timing.h"

namespace kv9::intro::text {
namespace {

using testing::FontFile;

class Scroller : public intro::testing::IntroFixture {
 protected:
  // Every printable glyph: columns 0 and 1 on row 0, column 1 on row 3.
  void WriteFont() {
    FontFile font(7, 9);
    for (int g = 32; g < 128; ++g) font.Row(g, 0, 0xC000).Row(g, 3, 0x4000);
    WriteFile("8x10.fon", font.Bytes());
  }
  static uint8_t Pattern(int x, int y) { return static_cast<uint8_t>(1 + (x * 7 + y * 13) % 250); }
  int64_t Frame(pc::Nanos t) { return pc::rasterPosition(pc::vgaTiming(Vga()), Vga().timingAnchor, t).frame; }
};

TEST_F(Scroller, OneStepDrawsTheGlyphsFirstColumnsThenShiftsTheBandAsOneRun) {
  WriteFont();
  RunIntroPiece(
      [&] {
        video::SetVideoMode(0x13);
        for (uint16_t y = 0; y < 200; ++y)
          for (uint16_t x = 0; x < 320; ++x) video::PutPixel13(x, y, Pattern(x, y));
        while (!KeyWaiting()) {
        }
        GreetingsScroller(77);  // the waiting key ends it after its first step
        EXPECT_FALSE(KeyWaiting()) << "the scroller reads the key";

        // The rule: columns 0 and 1 of the glyph at (309, 170); the 9600
        // pixels of rows 170-199 one to the left in screen order, black at
        // the bottom right; then column 0 of rows 170-180 black.
        std::array<uint8_t, 9600> band{};
        for (int i = 0; i < 9600; ++i) band[i] = Pattern(i % 320, 170 + i / 320);
        band[309] = band[310] = band[3 * 320 + 310] = 77;
        std::array<uint8_t, 9600> want{};
        for (int i = 0; i < 9599; ++i) want[i] = band[i + 1];
        want[9599] = 0;
        for (int r = 0; r <= 10; ++r) want[r * 320] = 0;
        for (int y = 0; y < 200; ++y)
          for (int x = 0; x < 320; ++x)
            ASSERT_EQ(Pixel13(x, y), y < 170 ? Pattern(x, y) : want[(y - 170) * 320 + x]) << x << "," << y;
      },
      "wait 1\nkey Space\nwait 3600\n");
}

TEST_F(Scroller, AKeyEndsTheScrollerWithinOneStep) {
  WriteFont();
  RunIntroPiece(
      [&] {
        video::SetVideoMode(0x13);
        GreetingsScroller(15);
        const pc::Nanos keyDown = 2 * pc::kSecond;
        EXPECT_GE(Machine().now(), keyDown);
        EXPECT_LE(Frame(Machine().now()), Frame(keyDown) + 1);
        EXPECT_TRUE(KeyWaiting()) << "a cursor key leaves its second byte";
        TakeKey();
        EXPECT_FALSE(KeyWaiting());
      },
      "wait 2\nkey Left\nwait 3600\n");
}

TEST_F(Scroller, AnUndisturbedRunScrollsNineStepsForEachOfItsCharacters) {
  UseMagazineFolder();
  RunIntroPiece([&] {
    video::SetVideoMode(0x13);
    const pc::Nanos start = Machine().now();
    GreetingsScroller(15);
    // 96 + 96 + 89 + 91 + 98 characters and 46 spaces, 9 frames each.
    EXPECT_EQ(Frame(Machine().now()) - Frame(start), 9 * 516 - 1);
    for (int y = 170; y < 180; ++y)
      for (int x = 0; x < 320; ++x) ASSERT_EQ(Pixel13(x, y), 0) << "text rows black at the end: " << x << "," << y;
  });
}

}  // namespace
}  // namespace kv9::intro::text
