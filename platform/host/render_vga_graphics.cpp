// The VGA's graphics modes: 16 colours from four planes (8 pixels per fetch)
// or 256 colours (4 pixels per fetch, chained or unchained).
#include "platform/host/render_vga.h"

#include <algorithm>
#include <array>

namespace kv9::host {

Frame renderVgaGraphics(const pc::VgaState& s, const VgaGeometry& g, bool ega) {
  const FrameSize size = frameSize(g);
  Frame f = blankFrame(size.width, size.height);
  const int linesPerRow = g.cellHeight * g.scanRepeat;
  // The line compare register restarts the display at address 0 (a split screen).
  const int splitRow = (g.lineCompare + 1 + linesPerRow - 1) / linesPerRow;
  const auto colours = attributeColours(s, ega, size.height <= 200);
  // In 256-colour modes each byte's two halves pass the palette registers,
  // then the DAC: worked out once per frame for all 256 values.
  std::array<uint32_t, 256> colours256{};
  if (g.colour256) {
    const auto& palette = s.attribute;
    for (int v = 0; v < 256; ++v) {
      const uint8_t index = static_cast<uint8_t>(((palette[static_cast<size_t>(v >> 4)] & 0x0F) << 4) |
                                                 (palette[static_cast<size_t>(v & 0x0F)] & 0x0F));
      colours256[static_cast<size_t>(v)] = dacColour(s, index);
    }
  }

  const auto put = [](uint8_t*& out, uint32_t colour) {
    out[0] = static_cast<uint8_t>(colour >> 16);
    out[1] = static_cast<uint8_t>(colour >> 8);
    out[2] = static_cast<uint8_t>(colour);
    out += 3;
  };
  // Pixels go left to right along the row; a row holds charClocks fetches.
  const int fetches = std::min(g.charClocks, f.width / (g.colour256 ? 4 : 8));
  for (int y = 0; y < f.height; ++y) {
    const uint32_t rowCounter = y < splitRow ? g.start + static_cast<uint32_t>(y) * g.rowAdvance
                                             : static_cast<uint32_t>(y - splitRow) * g.rowAdvance;
    uint8_t* out = f.rgb.data() + static_cast<size_t>(y) * static_cast<size_t>(f.width) * 3;
    for (int k = 0; k < fetches; ++k) {
      const uint16_t a = planeAddress(g, rowCounter + static_cast<uint32_t>(k));
      const uint8_t b0 = s.planes[0][a], b1 = s.planes[1][a], b2 = s.planes[2][a], b3 = s.planes[3][a];
      if (g.colour256) {
        // Each byte is one pixel.
        for (const uint8_t v : {b0, b1, b2, b3}) put(out, colours256[v]);
        continue;
      }
      for (int bit = 7; bit >= 0; --bit) {
        const int c = ((b0 >> bit) & 1) | (((b1 >> bit) & 1) << 1) | (((b2 >> bit) & 1) << 2) | (((b3 >> bit) & 1) << 3);
        put(out, colours[static_cast<size_t>(c)]);
      }
    }
  }
  return f;
}

}  // namespace kv9::host
