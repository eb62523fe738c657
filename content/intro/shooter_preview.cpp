/*
 * Composes preview pictures from the sprites without running the scene. The still is painted from
 * back to front, with stars first, then credit lines, shots and explosions, and the ship last, so
 * the order of the calls decides what covers what. Both pictures take their palette from the ship,
 * which the other sprites must therefore share.
 */
#include "content/intro/shooter_preview.h"

#include <algorithm>

#include "intro/scenes/shooter_layout.h"
#include "content/pictures/noise.h"

namespace kv9::content::intro {
namespace {

namespace shooter = ::kv9::intro::scenes;
using pictures::Canvas;

// Each character has 8 bytes, top row first, with the leftmost pixel in the highest bit; 'A' (65)
// starts at byte 520. Unset bits draw nothing, so the background stays visible between the
// strokes.
void drawText8x8(Canvas& c, std::span<const uint8_t, 2048> font, int x, int y, std::string_view text, int colour) {
  for (size_t i = 0; i < text.size(); ++i)
    for (int r = 0; r < 8; ++r)
      for (int col = 0; col < 8; ++col)
        if (font[static_cast<uint8_t>(text[i]) * 8u + static_cast<size_t>(r)] & (0x80 >> col))
          c.set(x + 8 * static_cast<int>(i) + col, y + r, colour);
}

}  // namespace

Canvas shooterStill(const SpriteSet& sprites, std::span<const uint8_t, 2048> font8x8,
                    std::span<const std::string_view> creditLines) {
  Canvas c(320, 200, 256);
  c.palette() = sprites.ship.palette();
  for (int y = 0; y < 200; ++y)
    for (int k = 0; k < 4; ++k)
      c.set(static_cast<int>(pictures::random01(k, y, 9) * 320), y,
            shooter::kFirstStarColour + static_cast<int>(pictures::random01(k, y, 10) * shooter::kStarColours));
  // Three credit lines drifting down, one of them bursting.
  for (size_t i = 0; i < 3 && i < creditLines.size(); ++i) {
    const int x = 40 + 70 * static_cast<int>(i), y = 20 + 24 * static_cast<int>(i);
    // With 25 lines this picks 4, 6 and 8. A shorter list falls back to line i: of 7 lines it
    // shows 4, 6 and 2.
    const std::string_view line = creditLines[i * 2 + 4 < creditLines.size() ? i * 2 + 4 : i];
    // The shadow goes first, one pixel right and down, so that the text covers it where they
    // overlap.
    drawText8x8(c, font8x8, x + 1, y + 1, line, shooter::kShadowColour);
    drawText8x8(c, font8x8, x, y, line, shooter::kTextColour);
  }
  const int shipX = 100, shipY = 120;
  // Six pairs of shots, 20 rows apart, from y = 10 down to y = 110, just above the ship at 120.
  for (int j = 2; j < 13; j += 2) {
    c.blit(sprites.shot, shipX + shooter::kGun1Offset, 10 * j - 10, 0);
    c.blit(sprites.shot, shipX + shooter::kGun2Offset, 10 * j - 10, 0);
  }
  const std::array<std::pair<int, int>, 5> fragments = {{{220, 70}, {236, 76}, {214, 84}, {244, 64}, {228, 90}}};
  // Runs through the explosion pictures backwards, 3, 2, 1, 0, and starts again at 3 for the fifth
  // fragment.
  for (size_t k = 0; k < fragments.size(); ++k)
    c.blit(sprites.explosions[3 - k % 4], fragments[k].first, fragments[k].second, 0);
  c.blit(sprites.explosions[0], shipX + shooter::kGun1Offset - 2, 34, 0);
  c.blit(sprites.ship, shipX, shipY, 0);
  return c;
}

Canvas spriteSheet(const SpriteSet& sprites) {
  const std::array<const Canvas*, 6> all = {&sprites.ship, &sprites.shot, &sprites.explosions[0], &sprites.explosions[1],
                                            &sprites.explosions[2], &sprites.explosions[3]};
  // Starts with the left margin; each sprite then adds its width and a gap of 4. The 8 extra rows
  // below are margins of 4 above and below the tallest sprite.
  int width = 4, height = 0;
  for (const Canvas* s : all) {
    width += s->width() + 4;
    height = std::max(height, s->height());
  }
  Canvas c(width, height + 8, 256);
  c.palette() = sprites.ship.palette();
  constexpr int kGrey = 255;
  // Replaces entry 255 in the sheet's palette, so a sprite pixel of that colour would appear grey
  // here.
  c.palette().set(kGrey, {72, 72, 80});
  c.fill(kGrey);
  int x = 4;
  for (const Canvas* s : all) {
    c.blit(*s, x, 4, 0);
    x += s->width() + 4;
  }
  return c;
}

}  // namespace kv9::content::intro
