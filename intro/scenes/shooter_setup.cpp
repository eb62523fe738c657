// Before the shooter's first frame: the star background on pages 2 and 3,
// and the credit lines rendered on page 1 and grabbed as sprites.

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "content/builtin/credit_lines.h"
#include "intro/scenes/shooter.h"
#include "intro/scenes/shooter_layout.h"
#include "intro/scenes/shooter_state.h"
#include "intro/text/text8x8.h"
#include "intro/video/modes.h"
#include "intro/video/pixels.h"
#include "platform/rtl/random.h"

namespace kv9::intro::scenes {
namespace {

constexpr uint16_t kBackgroundPages[] = {2, 3};
constexpr int kDotsPerRow = 4;

constexpr uint16_t kLinePage = 1;
constexpr uint16_t kLineHeight = 8;
constexpr int16_t kPlacementLeft = 50;
constexpr uint16_t kPlacementSpan = 220;  // a line starts at 50 + Random(220 − width)
constexpr int kNeighbourDistance = 40;    // neighbouring lines start more than this apart
constexpr uint16_t kScreenWidth = 320;

}  // namespace

void DrawStarBackground() {
  // Both pages get the same dots, so any 16 000 bytes from offset 32 000 to
  // 48 000 form one seamless picture.
  const uint32_t saved = rtl::randSeed();
  for (const uint16_t page : kBackgroundPages) {
    rtl::randSeed() = saved;
    video::DrawPage = page;
    for (uint16_t y = 0; y < 200; ++y) {
      for (int dot = 0; dot < kDotsPerRow; ++dot) {
        const auto x = static_cast<uint16_t>(rtl::random(kScreenWidth));
        const auto colour = static_cast<uint8_t>(kFirstStarColour + rtl::random(kStarColours));
        video::PutPixelX(x, y, colour);
      }
    }
  }
}

int16_t PlaceCreditLine(uint16_t width, bool hasPrevious, int16_t previousX) {
  // A line of 220 pixels or more has no placement range: it starts at 50.
  if (width >= kPlacementSpan) return kPlacementLeft;
  const uint16_t range = kPlacementSpan - width;
  auto draw = [range] { return static_cast<int16_t>(kPlacementLeft + rtl::random(range)); };
  int16_t x = draw();
  if (!hasPrevious) return x;
  // When every x of the range lies within 40 pixels of the line before, no
  // draw could satisfy the rule: the first draw stands.
  const int lowest = kPlacementLeft, highest = kPlacementLeft + range - 1;
  const bool possible = lowest < previousX - kNeighbourDistance || highest > previousX + kNeighbourDistance;
  if (!possible) return x;
  while (std::abs(x - previousX) <= kNeighbourDistance) x = draw();
  return x;
}

void PrepareCreditLines() {
  video::DrawPage = kLinePage;  // not displayed; the frame loop overwrites it
  for (int i = 1; i <= kCreditLineCount; ++i) {
    CreditLine& line = Lines[static_cast<size_t>(i - 1)];
    const std::string_view text = content::CreditLines[static_cast<size_t>(i - 1)];
    const auto top = static_cast<uint16_t>(kLineHeight * (i - 1));
    text::TextColour8x8 = kShadowColour;
    text::DrawText8x8X(1, top, text);
    text::TextColour8x8 = kTextColour;
    text::DrawText8x8X(0, top, text);

    // An empty text gives a sprite 1 pixel wide, which is never aimed at.
    const auto width = static_cast<uint16_t>(std::min<size_t>(8 * text.size() + 1, kScreenWidth));
    video::GrabSprite(kLinePage, 0, top, width, kLineHeight, line.sprite);
    line.x = PlaceCreditLine(width, i > 1, i > 1 ? Lines[static_cast<size_t>(i - 2)].x : 0);
    line.y = static_cast<int16_t>(-30 * i - static_cast<int>(rtl::random(10)));
    line.state = -1;
  }
  video::DrawPage = 0;
}

}  // namespace kv9::intro::scenes
