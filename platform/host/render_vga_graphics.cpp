// The VGA's graphics modes: 16 colours from four planes (8 pixels per fetch)
// or 256 colours (4 pixels per fetch, chained or unchained).
#include "platform/host/render_vga.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace kv9::host {

GraphicsPicture graphicsPicture(const pc::VgaState& s, const VgaGeometry& g, bool ega) {
  GraphicsPicture p;
  p.geometry = g;
  p.size = frameSize(g);
  const int linesPerRow = g.cellHeight * g.scanRepeat;
  // The line compare register restarts the display at address 0 (a split screen).
  p.splitRow = (g.lineCompare + 1 + linesPerRow - 1) / linesPerRow;
  // Pixels go left to right along the row; a row holds charClocks fetches.
  p.fetches = std::min(g.charClocks, p.size.width / pixelsPerFetch(g));
  p.colours = attributeColours(s, ega, p.size.height <= 200);
  // In 256-colour modes each byte's two halves pass the palette registers,
  // then the DAC: worked out once per frame for all 256 values.
  if (g.colour256) {
    const auto& palette = s.attribute;
    for (int v = 0; v < 256; ++v) {
      const uint8_t index = static_cast<uint8_t>(((palette[static_cast<size_t>(v >> 4)] & 0x0F) << 4) |
                                                 (palette[static_cast<size_t>(v & 0x0F)] & 0x0F));
      p.colours256[static_cast<size_t>(v)] = dacColour(s, index);
    }
  }
  return p;
}

uint32_t rowCounter(const GraphicsPicture& p, int y) {
  const VgaGeometry& g = p.geometry;
  return y < p.splitRow ? g.start + static_cast<uint32_t>(y) * g.rowAdvance
                        : static_cast<uint32_t>(y - p.splitRow) * g.rowAdvance;
}

void renderGraphicsRow(const pc::VgaState& s, const GraphicsPicture& p, int y, uint8_t* out, int firstFetch,
                       int endFetch) {
  const auto put = [&out](uint32_t colour) {
    out[0] = static_cast<uint8_t>(colour >> 16);
    out[1] = static_cast<uint8_t>(colour >> 8);
    out[2] = static_cast<uint8_t>(colour);
    out += 3;
  };
  const int from = std::max(0, firstFetch);
  const int to = endFetch < 0 ? p.fetches : std::min(endFetch, p.fetches);
  out += static_cast<ptrdiff_t>(from) * pixelsPerFetch(p.geometry) * 3;
  const uint32_t counter = rowCounter(p, y);
  for (int k = from; k < to; ++k) {
    const uint16_t a = planeAddress(p.geometry, counter + static_cast<uint32_t>(k));
    const uint8_t b0 = s.planes[0][a], b1 = s.planes[1][a], b2 = s.planes[2][a], b3 = s.planes[3][a];
    if (p.geometry.colour256) {
      // Each byte is one pixel.
      for (const uint8_t v : {b0, b1, b2, b3}) put(p.colours256[v]);
      continue;
    }
    for (int bit = 7; bit >= 0; --bit) {
      const int c = ((b0 >> bit) & 1) | (((b1 >> bit) & 1) << 1) | (((b2 >> bit) & 1) << 2) | (((b3 >> bit) & 1) << 3);
      put(p.colours[static_cast<size_t>(c)]);
    }
  }
}

Frame renderVgaGraphics(const pc::VgaState& s, const VgaGeometry& g, bool ega) {
  return renderVgaGraphics(s, graphicsPicture(s, g, ega));
}

Frame renderVgaGraphics(const pc::VgaState& s, const GraphicsPicture& p) {
  Frame f = blankFrame(p.size.width, p.size.height);
  for (int y = 0; y < f.height; ++y) {
    renderGraphicsRow(s, p, y, f.rgb.data() + static_cast<size_t>(y) * static_cast<size_t>(f.width) * 3);
  }
  return f;
}

}  // namespace kv9::host
