// The VGA's text modes: character and attribute bytes in planes 0 and 1, the
// glyphs in plane 2, 8- or 9-dot cells, blink and the hardware cursor.
#include "platform/host/render_vga.h"
#include "platform/machine/vga.h"
#include "platform/machine/vga_timing.h"

namespace kv9::host {
namespace {

// Plane 2 offset of character generator block n (0-7).
uint32_t fontBlock(int n) { return ((n & 3u) << 14) | (((n >> 2) & 1u) << 13); }

}  // namespace

// Works one frame row at a time: each row is mapped to a character row and a scan within it, then
// every cell contributes one glyph byte. Cells are therefore fetched again for each scan.
Frame renderVgaText(const pc::VgaState& s, const VgaGeometry& g, bool ega, pc::Nanos now) {
  const FrameSize size = frameSize(g);
  Frame f = blankFrame(size.width, size.height);
  const auto colours = attributeColours(s, ega, false);
  const uint8_t mode = s.attribute[pc::attr::kModeControl];
  const bool blinkEnabled = (mode & 0x08) != 0;
  const bool lineGraphics = (mode & 0x04) != 0;

  // Characters blink every 16 frames, the cursor every 8.
  const int64_t frame = pc::rasterPosition(pc::vgaTiming(s), s.timingAnchor, now).frame;
  const bool blinkOn = (frame / 16) % 2 == 0;
  const bool cursorOn = (frame / 8) % 2 == 0;
  const auto& c = s.crtc;
  const bool cursorShown = (c[pc::crtc::kCursorStart] & 0x20) == 0 && cursorOn;
  const int cursorFirst = c[pc::crtc::kCursorStart] & 0x1F;
  const int cursorLast = c[pc::crtc::kCursorEnd] & 0x1F;
  const uint32_t cursorAddress = (uint32_t{c[pc::crtc::kCursorHigh]} << 8) | c[pc::crtc::kCursorLow];

  const uint8_t charMap = s.sequencer[pc::seq::kCharMap];
  // Map A takes its block number from bits 5, 3 and 2, map B from bits 4, 1 and 0. A register
  // value of 0x04 puts A at 0x4000 and B at 0.
  const uint32_t mapA = fontBlock(((charMap >> 5) & 1) << 2 | ((charMap >> 2) & 3));
  const uint32_t mapB = fontBlock(((charMap >> 4) & 1) << 2 | (charMap & 3));

  for (int y = 0; y < f.height; ++y) {
    // The preset row scan skips the top scans of the first character row, which moves the text up
    // smoothly by less than a row.
    const int line = y + g.presetRowScan;
    const int row = line / g.cellHeight;
    const int scan = line % g.cellHeight;
    const uint32_t rowCounter = g.start + static_cast<uint32_t>(row) * g.rowAdvance;
    for (int col = 0; col < g.charClocks; ++col) {
      const uint32_t counter = rowCounter + static_cast<uint32_t>(col);
      const uint16_t a = planeAddress(g, counter);
      const uint8_t ch = s.planes[0][a];
      const uint8_t at = s.planes[1][a];
      // Attribute bit 3 selects the font as well as the bright ink; when both maps name one block,
      // only the colour changes.
      const uint32_t glyphBase = (at & 0x08) ? mapA : mapB;
      uint16_t bits = s.planes[2][(glyphBase + ch * 32u + static_cast<uint32_t>(scan)) & 0xFFFF];
      // The ninth dot repeats the eighth for the line-drawing characters.
      bits = static_cast<uint16_t>(bits << 1);
      if (g.dotsPerChar == 9 && lineGraphics && ch >= 0xC0 && ch <= 0xDF) bits |= (bits >> 1) & 1;

      const uint32_t fg = colours[at & 0x0F];
      // Blinking takes attribute bit 7 away from the background: 9Fh is blinking on colour 1 with
      // blink enabled, and steady on colour 9 without.
      const uint32_t bg = colours[blinkEnabled ? (at >> 4) & 0x07 : at >> 4];
      const bool hidden = blinkEnabled && (at & 0x80) && !blinkOn;
      // The cursor register holds a counter value, so it is compared before planeAddress shifts
      // the counter.
      const bool cursorHere = cursorShown && (counter & 0xFFFF) == cursorAddress && scan >= cursorFirst &&
                              scan <= cursorLast;
      const int x0 = col * g.dotsPerChar;
      for (int dot = 0; dot < g.dotsPerChar; ++dot) {
        // Dots are read from bit 8 down, so an 8-dot cell never reaches bit 0. The cursor ignores
        // hiding and uses the character's own ink.
        const bool ink = cursorHere || (!hidden && ((bits >> (8 - dot)) & 1));
        putRgb(f, x0 + dot, y, ink ? fg : bg);
      }
    }
  }
  return f;
}

}  // namespace kv9::host
