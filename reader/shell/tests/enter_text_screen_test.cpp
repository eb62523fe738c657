#include "reader/shell/enter_text_screen.h"

#include <gtest/gtest.h>

#include "content/fonts/fonts.h"
#include "platform/crt/crt.h"
#include "platform/rom_fonts/rom_fonts.h"
#include "reader/shell/menu_screen.h"
#include "reader/shell/tests/menu_fixture.h"

namespace kv9::reader::shell {
namespace {

class TextScreen : public MenuFixture {};

// From the menu's graphics screen, as the charts button does.
TEST_F(TextScreen, IsColourTextInTheReadersFontYellowOnBlue) {
  uint8_t attribute = 0;
  ASSERT_EQ(RunMenu("wait 1\n",
                    [&] {
                      RedrawMenu();
                      EnterTextScreen();
                      attribute = crt::textAttr();
                    }),
            0);
  EXPECT_EQ(Headless().machine().memory().read8(0x449), 3);
  EXPECT_EQ(attribute, 0x1E);
  // Character block 0 in plane 2, 32 bytes a glyph: the reader's own glyphs.
  const auto font = fonts::readerText8x16();
  for (int glyph : {0x41, 0x30, 0xDB}) {
    for (int row = 0; row < 16; ++row) {
      EXPECT_EQ(Vga().planes[2][static_cast<size_t>(32 * glyph + row)], font[static_cast<size_t>(16 * glyph + row)])
          << "glyph " << glyph << " row " << row;
    }
  }
  EXPECT_NE(fonts::readerText8x16()[16 * 'A' + 5], rom_fonts::bios8x16()[16 * 'A' + 5]) << "a font of its own";
}

}  // namespace
}  // namespace kv9::reader::shell
