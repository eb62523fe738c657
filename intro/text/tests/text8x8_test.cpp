// Text in the built-in 8×8 set on the unchained page: the glyph bits in
// TextColour8x8's low four bits, other pixels unchanged.

#include <gtest/gtest.h>

#include "content/builtin/font8x8.h"
#include "intro/testing/intro_fixture.h"
#include "intro/text/text8x8.h"
#include "intro/video/modes.h"

namespace kv9::intro::text {
namespace {

using Text8x8 = intro::testing::IntroFixture;

TEST_F(Text8x8, DrawsTheGlyphBitsInTheLowFourBitsOfTheColour) {
  RunIntroPiece([&] {
    for (const auto& [colour, shown] : {std::pair<uint8_t, uint8_t>{4, 4}, {14, 14}, {0x1E, 0x0E}, {0xF3, 0x03}}) {
      video::EnterModeX();
      video::DrawPage = 1;
      TextColour8x8 = colour;
      DrawText8x8X(101, 40, "A0");
      video::DrawPage = 0;
      for (int i = 0; i < 2; ++i)
        for (int r = 0; r < 8; ++r)
          for (int c = 0; c < 8; ++c) {
            const bool set = (content::Font8x8[static_cast<size_t>("A0"[i]) * 8 + r] & (0x80 >> c)) != 0;
            ASSERT_EQ(PixelX(1, 101 + 8 * i + c, 40 + r), set ? shown : 0) << int(colour) << " " << i << " " << r << "," << c;
          }
      EXPECT_EQ(PixelX(0, 101, 40), 0) << "only the draw page";
    }
  });
}

}  // namespace
}  // namespace kv9::intro::text
