#pragma once
// The frame enlarged into the window's own pixels on the CPU, in one pass:
// the same picture as whole-pixel enlargement (nearest) followed by the
// smooth (bilinear) step to the window, without the enlarged image in
// between. Only what changed since the last frame is drawn again, and the
// parts of the window drawn are handed back, so that only they need to
// reach the display.

#include <cstdint>
#include <span>
#include <vector>

#include "platform/host/render.h"
#include "platform/host/sdl/scaling.h"

namespace kv9::host {

// Where the scaler writes: 32-bit pixels, each channel at its own shift.
struct PixelTarget {
  uint8_t* pixels = nullptr;
  int pitch = 0;  // bytes from one row to the next
  int width = 0;
  int height = 0;
  int redShift = 16, greenShift = 8, blueShift = 0;
};

class WindowScaler {
 public:
  // Draws a frame of width × height RGB pixels (3 bytes each, rows top
  // first) at `placement` in `target`. The whole window is drawn when the
  // frame's size, the placement or the target changed, or after
  // `invalidate`; else only the rows and columns that differ from the last
  // frame drawn. Returns the rectangles of the window drawn (none when the
  // frame is the last one again). `changes`, when given, says which rows
  // may differ from the frame made before this one: only they are looked
  // at (and in them only the spans it names), if that frame is the one
  // drawn last.
  std::vector<Rect> draw(int width, int height, std::span<const uint8_t> rgb, const Placement& placement,
                         const PixelTarget& target, const FrameChanges* changes = nullptr);
  // The next draw paints the whole window (its pixels were lost).
  void invalidate() { valid_ = false; drawnFrame_ = 0; }
  // The frame last drawn (empty before the first) and its size.
  const std::vector<uint8_t>& lastFrame() const { return last_; }
  int lastWidth() const { return frameW_; }
  int lastHeight() const { return frameH_; }

 private:
  // One output coordinate of the smooth step: a blend of two frame pixels.
  struct Tap {
    int first = 0;   // frame column or row
    int second = 0;  // the next one along (the same at the edges)
    int weight = 0;  // of `second`, in 256ths
  };
  // A run of changed frame columns [frameFrom, frameTo) in one frame row,
  // and the target columns [from, to) that show them.
  struct Run {
    int row = 0;
    int frameFrom = 0, frameTo = 0;
    int from = 0, to = 0;
  };
  static constexpr int kChunk = 8;         // frame columns compared as one
  static constexpr size_t kMostRects = 256;  // rectangles handed back before they are merged into bands
  struct Span {
    int from = 0, to = 0;
  };
  static std::vector<Tap> taps(int frameSize, int factor, int targetSize);
  static Span reach(const std::vector<Tap>& taps, int from, int to);
  void changedRuns(std::span<const uint8_t> rgb, bool whole, const FrameChanges* known, std::vector<Run>& runs) const;
  void runsIn(std::span<const uint8_t> rgb, int y, int from, int to, std::vector<Run>& runs) const;
  void rebuild(int width, int height, const Placement& placement, const PixelTarget& target);
  void pack(std::span<const uint8_t> rgb, const Run& run);
  void write(const Run& run, const PixelTarget& target) const;
  template <int F>
  void writeRepeated(const Run& run, const PixelTarget& target, int top, int bottom) const;
  void clearOutside(const PixelTarget& target) const;

  bool valid_ = false;
  uint64_t drawnFrame_ = 0;       // FrameChanges::frame of the frame drawn last (0: not known)
  int frameW_ = 0, frameH_ = 0;
  Placement placement_;
  PixelTarget target_;
  std::vector<Tap> columns_;      // per column of placement_.target
  std::vector<Tap> rows_;         // per row of placement_.target
  bool wholeAcross_ = false;      // the target is exactly factorX times as wide: no smoothing across
  std::vector<int> columnFrom_;   // per frame column, the first target column that shows it …
  std::vector<int> columnTo_;     // … and the one after the last
  std::vector<int> rowFrom_;      // per frame row, the first target row that shows it …
  std::vector<int> rowTo_;        // … and the one after the last
  std::vector<uint8_t> last_;     // the frame last drawn
  std::vector<Run> runs_;         // the runs of the frame being drawn (kept for their room)
  std::vector<uint32_t> packed_;  // the frame in window pixels, frameH_ × frameW_: small enough to stay in the cache
};

}  // namespace kv9::host
