#include "intro/text/greetings_scroller.h"

#include <array>
#include <string>

#include "content/builtin/greeting_texts.h"
#include "intro/sequence/keys.h"
#include "intro/text/bitmap_font.h"
#include "intro/video/modes.h"
#include "intro/video/pixels.h"
#include "intro/video/video_memory.h"

namespace kv9::intro::text {
namespace {

constexpr int kBandTop = 170;
constexpr int kStepsPerCharacter = 9;
constexpr uint16_t kBandStart = kBandTop * 320;
constexpr size_t kBandSize = 320 * (200 - kBandTop);  // 9600 pixels

// The band's 9600 pixels as one run in screen order, one pixel to the left:
// each row's leftmost pixel wraps to the right end of the row above, and
// black enters at the bottom right.
void ShiftBand() {
  video::MoveVideo(kBandStart, kBandStart + 1, kBandSize - 1);
  video::PutPixel13(319, 199, 0);
}

}  // namespace

void GreetingsScroller(uint8_t colour) {
  LoadFont("8x10.fon");
  // The last text runs on by 46 spaces, so that it scrolls all the way out.
  std::array<std::string, 5> texts;
  for (size_t t = 0; t < texts.size(); ++t) texts[t] = content::GreetingTexts[t];
  texts[4] += std::string(46, ' ');
  for (const std::string& text : texts) {
    for (const char ch : text) {
      for (int k = 1; k <= kStepsPerCharacter; ++k) {
        video::WaitRetrace();
        // The glyph's columns 0 to k: its column k lands on screen column 310.
        DrawGlyph(static_cast<uint8_t>(ch), static_cast<int16_t>(310 - k), kBandTop, colour, static_cast<uint16_t>(k));
        ShiftBand();
        for (uint16_t r = kBandTop; r <= 180; ++r) video::PutPixel13(0, r, 0);
        if (KeyWaiting()) {
          TakeKey();
          return;
        }
      }
    }
  }
}

}  // namespace kv9::intro::text
