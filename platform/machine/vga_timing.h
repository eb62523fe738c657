#pragma once
// The VGA's raster timing: 31.47 kHz lines, 449-line frames (70 Hz) for the
// 350-, 400- and double-scanned 200-line modes and 525-line frames (60 Hz)
// for the 480-line modes, chosen by the CRTC's vertical display end.

#include <cstdint>

#include "platform/machine/types.h"
#include "platform/machine/vga_state.h"

namespace kv9::pc {

struct RasterTiming {
  Nanos linePeriod = 0;
  Nanos lineActive = 0;  // the displayed part of a line; the rest is horizontal blanking
  int totalLines = 0;
  int displayedLines = 0;
  int retraceStart = 0;  // first line of vertical retrace
  int retraceEnd = 0;    // first line after it
  Nanos framePeriod() const { return linePeriod * totalLines; }
};

// Where the beam is at a moment, and when what a program can see of it changes next.
struct RasterPosition {
  int64_t frame = 0;  // frames since the timing anchor
  bool displayDisabled = false;  // horizontal or vertical blanking
  bool verticalRetrace = false;
  Nanos nextChange = 0;
};

// The CRTC's vertical display end: scan lines shown per frame.
int crtcDisplayedLines(const VgaState& vga);
RasterTiming vgaTiming(const VgaState& vga);
RasterPosition rasterPosition(const RasterTiming& timing, Nanos anchor, Nanos now);
// When vertical retrace next begins (outside one) or ends (during one),
// after `now`; kNever without a raster.
Nanos nextRetraceEdge(const RasterTiming& timing, Nanos anchor, Nanos now);

}  // namespace kv9::pc
