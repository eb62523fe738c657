/*
 * Each set glyph bit becomes one PutPixelX call, so the text lands on DrawPage and clear bits
 * leave the page as it was.
 */
#include "intro/text/text8x8.h"

#include "content/builtin/font8x8.h"
#include "intro/video/pixels.h"

namespace kv9::intro::text {

uint8_t TextColour8x8 = 0;

void DrawText8x8X(uint16_t x, uint16_t y, std::string_view text) {
  text = text.substr(0, 255);
  const auto colour = static_cast<uint8_t>(TextColour8x8 & 0x0F);
  for (size_t i = 0; i < text.size(); ++i) {
    // The cast keeps character codes from 128 up from turning negative; 'A' (65) starts at byte 65
    // × 8 = 520.
    const size_t glyph = static_cast<uint8_t>(text[i]) * 8u;
    for (int r = 0; r < 8; ++r) {
      const uint8_t bits = content::Font8x8[glyph + static_cast<size_t>(r)];
      for (int c = 0; c < 8; ++c) {
        if ((bits & (0x80 >> c)) == 0) continue;
        video::PutPixelX(static_cast<uint16_t>(x + 8 * i + c), static_cast<uint16_t>(y + r), colour);
      }
    }
  }
}

}  // namespace kv9::intro::text
