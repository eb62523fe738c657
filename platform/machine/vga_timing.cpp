/*
 * Turns CRTC register values into the line counts of a frame, and a pair of machine times into a
 * beam position. vgaTiming picks the frame from the displayed line count; rasterPosition and
 * nextRetraceEdge then work from that RasterTiming by division alone, holding no state.
 */
#include "platform/machine/vga_timing.h"

#include <algorithm>

namespace kv9::pc {
namespace {

constexpr Nanos kVgaLinePeriod = 31'778;  // 1 / 31.469 kHz
// Multiplying before dividing keeps the precision: 31778 * 640 / 800 gives 25422, which leaves
// 6356 for the blanking.
constexpr Nanos kVgaLineActive = kVgaLinePeriod * 640 / 800;

}  // namespace

int crtcDisplayedLines(const VgaState& vga) {
  const uint8_t overflow = vga.crtc[0x07];
  // Bits 8 and 9 of the end sit in the overflow register as bits 1 and 6. With 8Fh in register 12h
  // and 1Fh in 07h the end is 18Fh = 399, so 400 lines show.
  const int end = vga.crtc[0x12] | ((overflow & 0x02) << 7) | ((overflow & 0x40) << 3);
  return end + 1;
}

RasterTiming vgaTiming(const VgaState& vga) {
  RasterTiming t;
  t.linePeriod = kVgaLinePeriod;
  t.lineActive = kVgaLineActive;
  const int shown = crtcDisplayedLines(vga);
  if (shown > 400) {
    t.totalLines = 525;
    // Staying below retraceStart matters: rasterPosition tests the displayed lines before it looks
    // for the next retrace edge.
    t.displayedLines = std::min(shown, 480);
    t.retraceStart = 490;
  } else {
    t.totalLines = 449;
    t.displayedLines = shown;
    t.retraceStart = 412;
  }
  t.retraceEnd = t.retraceStart + 2;
  return t;
}

RasterPosition rasterPosition(const RasterTiming& t, Nanos anchor, Nanos now) {
  RasterPosition p;
  const Nanos frameLength = t.framePeriod();
  if (frameLength <= 0) return p;
  Nanos since = now - anchor;
  if (since < 0) since = 0;
  p.frame = since / frameLength;
  const Nanos frameStart = anchor + p.frame * frameLength;
  const Nanos inFrame = since % frameLength;
  const int line = static_cast<int>(inFrame / t.linePeriod);
  const Nanos lineStart = frameStart + line * t.linePeriod;
  const Nanos inLine = inFrame % t.linePeriod;
  const auto lineTime = [&](int l) { return frameStart + l * t.linePeriod; };

  p.verticalRetrace = line >= t.retraceStart && line < t.retraceEnd;
  if (line < t.displayedLines) {
    p.displayDisabled = inLine >= t.lineActive;
    p.nextChange = p.displayDisabled ? lineStart + t.linePeriod : lineStart + t.lineActive;
  } else {
    p.displayDisabled = true;
    if (line < t.retraceStart) p.nextChange = lineTime(t.retraceStart);
    else if (line < t.retraceEnd) p.nextChange = lineTime(t.retraceEnd);
    else p.nextChange = lineTime(t.totalLines);
  }
  return p;
}

Nanos nextRetraceEdge(const RasterTiming& t, Nanos anchor, Nanos now) {
  const Nanos frameLength = t.framePeriod();
  if (frameLength <= 0) return kNever;
  // Before the anchor the raster stands at the anchor's first line.
  const Nanos since = std::max<Nanos>(now - anchor, 0);
  const Nanos frameStart = anchor + since / frameLength * frameLength;
  const int line = static_cast<int>(since % frameLength / t.linePeriod);
  if (line < t.retraceStart) return frameStart + t.retraceStart * t.linePeriod;
  if (line < t.retraceEnd) return frameStart + t.retraceEnd * t.linePeriod;
  return frameStart + frameLength + t.retraceStart * t.linePeriod;
}

}  // namespace kv9::pc
