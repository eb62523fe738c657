#pragma once
// The VGA and EGA picture: display geometry from the CRTC, sequencer and
// attribute controller, and the colours the palette registers and DAC give.

#include <array>
#include <cstdint>

#include "platform/host/render.h"

namespace kv9::host {

// What the CRTC, sequencer and attribute controller say about the picture.
struct VgaGeometry {
  bool text = false;
  bool colour256 = false;
  int charClocks = 80;     // character clocks (memory fetches) per line
  int dotsPerChar = 8;     // 9 in 9-dot text
  int cellHeight = 16;     // scan lines per character row (max scan line + 1)
  int scanRepeat = 1;      // 2 when double scanning
  int scanLines = 400;     // displayed scan lines
  int presetRowScan = 0;
  int rowAdvance = 80;     // address counter step per character row
  int addressShift = 0;    // counter to plane address: 0 byte, 1 word, 2 doubleword
  uint16_t start = 0;
  int lineCompare = 0x3FF;
  friend bool operator==(const VgaGeometry&, const VgaGeometry&) = default;
};

VgaGeometry vgaGeometry(const pc::VgaState& vga);
// Pixels a memory fetch gives in a graphics mode: a byte of each of the four
// planes, one pixel each in 256 colours, eight pixels of four bits else.
inline int pixelsPerFetch(const VgaGeometry& g) { return g.colour256 ? 4 : 8; }
// Whether the monitor shows a picture at all (the screen on, the palette
// not in the CPU's hands).
bool showsPicture(const pc::VgaState& vga);

struct FrameSize {
  int width = 0, height = 0;
  friend bool operator==(const FrameSize&, const FrameSize&) = default;
};
FrameSize frameSize(const VgaGeometry& g);

// The plane address the CRTC fetches for address counter value `counter`.
inline uint16_t planeAddress(const VgaGeometry& g, uint32_t counter) {
  return static_cast<uint16_t>((counter << g.addressShift) & 0xFFFF);
}

// 0xRRGGBB of the 16 attribute colours (after plane enable, palette registers,
// colour select and DAC, or the EGA's rgbRGB palette).
std::array<uint32_t, 16> attributeColours(const pc::VgaState& vga, bool ega, bool twoHundredLines);
// 0xRRGGBB of DAC entry `index` under the pel mask.
uint32_t dacColour(const pc::VgaState& vga, uint8_t index);

Frame renderVgaText(const pc::VgaState& vga, const VgaGeometry& g, bool ega, pc::Nanos now);
Frame renderVgaGraphics(const pc::VgaState& vga, const VgaGeometry& g, bool ega);

// Everything a graphics mode's picture is made of besides video memory.
struct GraphicsPicture {
  VgaGeometry geometry;
  FrameSize size;
  int splitRow = 0;  // the first frame row shown from address 0
  int fetches = 0;   // memory fetches per frame row
  std::array<uint32_t, 16> colours{};      // 0xRRGGBB of the 16 attribute colours
  std::array<uint32_t, 256> colours256{};  // 0xRRGGBB of every byte in 256-colour modes
  friend bool operator==(const GraphicsPicture&, const GraphicsPicture&) = default;
};
GraphicsPicture graphicsPicture(const pc::VgaState& vga, const VgaGeometry& g, bool ega);
// The CRTC's address counter at the start of frame row `y`.
uint32_t rowCounter(const GraphicsPicture& p, int y);
// Frame row `y` as RGB (3 bytes a pixel) into `out`, p.size.width pixels;
// or only the pixels of memory fetches [firstFetch, endFetch), at their
// places in the row.
void renderGraphicsRow(const pc::VgaState& vga, const GraphicsPicture& p, int y, uint8_t* out, int firstFetch = 0,
                       int endFetch = -1);
// The whole frame of a graphics mode through a picture already worked out.
Frame renderVgaGraphics(const pc::VgaState& vga, const GraphicsPicture& p);
Frame renderHercules(const pc::HerculesState& hercules, pc::Nanos now);

inline void putRgb(Frame& f, int x, int y, uint32_t colour) {
  uint8_t* p = &f.rgb[(static_cast<size_t>(y) * static_cast<size_t>(f.width) + static_cast<size_t>(x)) * 3];
  p[0] = static_cast<uint8_t>(colour >> 16);
  p[1] = static_cast<uint8_t>(colour >> 8);
  p[2] = static_cast<uint8_t>(colour);
}

inline Frame blankFrame(int width, int height) {
  Frame f;
  f.width = width;
  f.height = height;
  f.rgb.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 3, 0);
  return f;
}

}  // namespace kv9::host
