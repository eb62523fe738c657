// The Hercules card on a monochrome monitor: 720 × 348 graphics from four
// interleaved banks, or 80 × 25 text in 9 × 14 cells with the card's glyphs.
#include <algorithm>

#include "platform/host/render_vga.h"
#include "platform/machine/hercules.h"

namespace kv9::host {
namespace {

constexpr uint32_t kNormal = 0xAAAAAA;
constexpr uint32_t kBright = 0xFFFFFF;
constexpr int kCellWidth = 9;
constexpr int kUnderlineScan = 12;

Frame renderGraphics(const pc::HerculesState& s) {
  Frame f = blankFrame(pc::hercules::kGraphicsWidth, pc::hercules::kGraphicsHeight);
  // The second graphics page starts 32 KB into the card's memory; graphicsOffset then finds the
  // byte within the page, whose top bit is the leftmost pixel.
  const uint32_t page = (s.modeControl & pc::hercules::kPage1) ? 0x8000 : 0;
  for (int y = 0; y < f.height; ++y)
    for (int x = 0; x < f.width; ++x)
      if (s.memory[page + pc::hercules::graphicsOffset(x, y)] & (0x80 >> (x & 7))) putRgb(f, x, y, kNormal);
  return f;
}

Frame renderText(const pc::HerculesState& s, pc::Nanos now) {
  const auto& c = s.crtc;
  // The clamps keep the frame at least one cell in size when the CRTC registers are still zero,
  // and bound it when they hold large values.
  const int columns = std::clamp<int>(c[1], 1, 90);
  const int rows = std::clamp<int>(c[6], 1, 25);
  const int cellHeight = std::clamp<int>((c[9] & 0x1F) + 1, 1, 16);
  Frame f = blankFrame(columns * kCellWidth, rows * cellHeight);
  const uint32_t start = (uint32_t{c[0x0C]} << 8) | c[0x0D];
  const uint32_t cursor = (uint32_t{c[0x0E]} << 8) | c[0x0F];
  const int64_t frame = pc::herculesRaster(s.timingAnchor, now).frame;
  // Text shows in frames 0-15 and hides in 16-31; the cursor changes twice as fast, showing in
  // frames 0-7 and hiding in 8-15.
  const bool blinkOn = (frame / 16) % 2 == 0;
  const bool cursorOn = (frame / 8) % 2 == 0;
  // 6845 cursor start bits 5-6 = 01: no cursor.
  const bool cursorShown = (c[0x0A] & 0x60) != 0x20 && cursorOn;
  const bool blinkEnabled = (s.modeControl & pc::hercules::kBlink) != 0;

  for (int row = 0; row < rows; ++row) {
    for (int col = 0; col < columns; ++col) {
      // Addresses count character cells and wrap after 16384 of them, so the cell after 0x3FFF is
      // cell 0 and the byte pairs stay within the first 32 KB.
      const uint32_t address = (start + static_cast<uint32_t>(row * columns + col)) & 0x3FFF;
      const uint8_t ch = s.memory[2 * address];
      const uint8_t at = s.memory[2 * address + 1];
      // Monochrome attributes: 00h and 08h blank, 70h reverse, x1h underline.
      const bool blank = (at & 0x77) == 0;
      // The mask leaves out blink and intensity, so F0h and 78h are reverse too.
      const bool reverse = (at & 0x77) == 0x70;
      const bool underline = !reverse && (at & 0x07) == 0x01;
      const uint32_t ink = reverse ? 0 : (at & 0x08) ? kBright : kNormal;
      const uint32_t paper = reverse ? kNormal : 0;
      // Hiding affects only the glyph and underline: the paper is still painted, and the cursor
      // still shows over a hidden character.
      const bool hidden = blank || (blinkEnabled && (at & 0x80) && !blinkOn);
      for (int scan = 0; scan < cellHeight; ++scan) {
        uint16_t bits = scan < pc::HerculesState::kGlyphHeight
                            ? s.font[static_cast<size_t>(ch) * pc::HerculesState::kGlyphHeight + static_cast<size_t>(scan)]
                            : 0;
        // The eight glyph dots move to bits 8-1, leaving bit 0 as the blank ninth dot between
        // characters.
        bits = static_cast<uint16_t>(bits << 1);
        // Line-drawing characters copy the eighth dot into the ninth so that horizontal lines join
        // across cells: 0x1FE becomes 0x1FF.
        if (ch >= 0xC0 && ch <= 0xDF) bits |= (bits >> 1) & 1;
        if (underline && scan == kUnderlineScan) bits = 0x1FF;
        // Both scan limits are inclusive, so a start greater than the end draws no cursor.
        const bool cursorHere =
            cursorShown && address == (cursor & 0x3FFF) && scan >= (c[0x0A] & 0x1F) && scan <= (c[0x0B] & 0x1F);
        for (int dot = 0; dot < kCellWidth; ++dot) {
          const bool on = cursorHere || (!hidden && ((bits >> (8 - dot)) & 1));
          putRgb(f, col * kCellWidth + dot, row * cellHeight + scan, on ? (cursorHere ? kNormal : ink) : paper);
        }
      }
    }
  }
  return f;
}

}  // namespace

Frame renderHercules(const pc::HerculesState& s, pc::Nanos now) {
  const bool graphics = (s.modeControl & pc::hercules::kGraphics) != 0;
  // With video off the text frame is a fixed 720 × 350, which is 80 × 25 cells of 9 × 14, whatever
  // the CRTC holds.
  if (!(s.modeControl & pc::hercules::kVideoOn)) {
    return graphics ? blankFrame(pc::hercules::kGraphicsWidth, pc::hercules::kGraphicsHeight) : blankFrame(720, 350);
  }
  return graphics ? renderGraphics(s) : renderText(s, now);
}

}  // namespace kv9::host
