/*
 * Turns the registers of a video adapter into a picture. A Hercules goes straight to its own
 * renderer; for the EGA and VGA the registers are first decoded into one VgaGeometry, which then
 * sizes the frame and steers the text or graphics renderer. The colour helpers here resolve
 * palette and DAC values for those renderers. Nothing is kept between calls, so a frame depends
 * only on the state and time passed in.
 */
#include "platform/host/render.h"

#include <algorithm>

#include "platform/host/render_vga.h"
#include "platform/machine/vga.h"
#include "platform/machine/vga_timing.h"

namespace kv9::host {

using pc::VgaState;
namespace crtc = pc::crtc;
namespace attr = pc::attr;

uint32_t Frame::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return 0;
  const uint8_t* p = &rgb[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3];
  return (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2];
}

VgaGeometry vgaGeometry(const VgaState& s) {
  VgaGeometry g;
  const auto& c = s.crtc;
  g.text = (s.attribute[attr::kModeControl] & 0x01) == 0;
  g.colour256 = !g.text && (s.attribute[attr::kModeControl] & 0x40) != 0;
  // The register holds the count less one, so 79 gives 80 fetches. The clamp bounds the frame
  // width whatever a program writes.
  g.charClocks = std::clamp(c[crtc::kHorizontalDisplayEnd] + 1, 1, 100);
  g.dotsPerChar = g.text && (s.sequencer[pc::seq::kClocking] & 0x01) == 0 ? 9 : 8;
  g.cellHeight = (c[crtc::kMaxScanLine] & 0x1F) + 1;
  g.scanRepeat = (c[crtc::kMaxScanLine] & 0x80) ? 2 : 1;
  g.scanLines = std::clamp(pc::crtcDisplayedLines(s), 1, 600);
  g.presetRowScan = c[crtc::kPresetRowScan] & 0x1F;
  g.rowAdvance = 2 * c[crtc::kOffset];
  // Doubleword addressing wins over the byte mode bit; with neither set the counter is doubled,
  // which is word addressing.
  g.addressShift = (c[crtc::kUnderline] & 0x40) ? 2 : (c[crtc::kModeControl] & 0x40) ? 0 : 1;
  g.start = static_cast<uint16_t>((c[crtc::kStartHigh] << 8) | c[crtc::kStartLow]);
  // A ten-bit value from three registers: overflow bit 4 moves to bit 8 and maximum scan line bit
  // 6 to bit 9.
  g.lineCompare = c[crtc::kLineCompare] | ((c[crtc::kOverflow] & 0x10) << 4) | ((c[crtc::kMaxScanLine] & 0x40) << 3);
  return g;
}

uint32_t dacColour(const VgaState& s, uint8_t index) {
  const size_t i = 3u * (index & s.pelMask);
  // Widens six bits to eight so that full scale stays full: 63 becomes 255 and 32 becomes 129.
  const auto scale = [](uint8_t v) { return static_cast<uint32_t>((v & 0x3F) * 255 / 63); };
  return (scale(s.dac[i]) << 16) | (scale(s.dac[i + 1]) << 8) | scale(s.dac[i + 2]);
}

std::array<uint32_t, 16> attributeColours(const VgaState& s, bool ega, bool twoHundredLines) {
  std::array<uint32_t, 16> colours{};
  const uint8_t mode = s.attribute[attr::kModeControl];
  const uint8_t select = s.attribute[attr::kColourSelect];
  const uint8_t enable = s.attribute[attr::kPlaneEnable] & 0x0F;
  for (int c = 0; c < 16; ++c) {
    // Disabled planes drop out of the colour number before the palette lookup: with enable 0x07,
    // colour 12 uses register 4.
    const uint8_t value = s.attribute[static_cast<size_t>(c & enable)];
    if (ega) {
      // The EGA drives the monitor with the palette value itself: rgbRGB, or
      // IRGB with bit 4 as intensity on a 200-line screen.
      uint32_t r = 0, g = 0, b = 0;
      if (twoHundredLines) {
        const uint32_t i = (value >> 4) & 1;
        r = 0xAA * ((value >> 2) & 1u) + 0x55 * i;
        g = 0xAA * ((value >> 1) & 1u) + 0x55 * i;
        b = 0xAA * (value & 1u) + 0x55 * i;
        // Colour 6 would come out as dark yellow, 0xAAAA00; halving green gives 0xAA5500.
        if ((value & 0x17) == 0x06) g = 0x55;  // brown
      } else {
        r = 0xAA * ((value >> 2) & 1u) + 0x55 * ((value >> 5) & 1u);
        g = 0xAA * ((value >> 1) & 1u) + 0x55 * ((value >> 4) & 1u);
        b = 0xAA * (value & 1u) + 0x55 * ((value >> 3) & 1u);
      }
      colours[static_cast<size_t>(c)] = (r << 16) | (g << 8) | b;
      continue;
    }
    // Bit 7 of the mode control takes bits 4-5 from the colour select too.
    const uint8_t index = (mode & 0x80) ? static_cast<uint8_t>(((select & 0x0F) << 4) | (value & 0x0F))
                                        : static_cast<uint8_t>(((select & 0x0C) << 4) | (value & 0x3F));
    // For value 0x3A and select 0x01, the index is 0x1A with mode bit 7 set and 0x3A without it.
    colours[static_cast<size_t>(c)] = dacColour(s, index);
  }
  return colours;
}

FrameSize frameSize(const VgaGeometry& g) {
  if (g.text) return {g.charClocks * g.dotsPerChar, std::max(g.scanLines / g.scanRepeat, 1)};
  // Repeated scan lines collapse into one frame row: 400 lines with a cell height of 2 and no
  // double scan give 200 rows, and 80 fetches in 256 colours give 320 pixels.
  return {g.charClocks * pixelsPerFetch(g), std::max(g.scanLines / (g.cellHeight * g.scanRepeat), 1)};
}

bool showsPicture(const VgaState& vga) {
  // With the screen off, or the palette in the CPU's hands (attribute index
  // bit 5 clear), the monitor shows no picture.
  const bool screenOff = (vga.sequencer[pc::seq::kClocking] & 0x20) != 0;
  const bool paletteLocked = (vga.attributeIndex & 0x20) == 0;
  return !screenOff && !paletteLocked;
}

Frame render(const VgaState& vga, const pc::HerculesState& hercules, pc::VideoAdapter adapter, pc::Nanos now) {
  if (adapter == pc::VideoAdapter::Hercules) return renderHercules(hercules, now);
  const VgaGeometry g = vgaGeometry(vga);
  const bool ega = adapter == pc::VideoAdapter::Ega;
  if (!showsPicture(vga)) {
    // A dark screen keeps the size of its mode, so the frame does not change shape when the
    // picture is switched off.
    const FrameSize size = frameSize(g);
    return blankFrame(size.width, size.height);
  }
  return g.text ? renderVgaText(vga, g, ega, now) : renderVgaGraphics(vga, g, ega);
}

}  // namespace kv9::host
