#pragma once
// Frames one after another, as render() makes them, at the cost of what
// changed: in the graphics modes only the parts of rows whose video memory
// changed are drawn again, as long as the geometry and the colours stay.
// (Most frames of an animation change a few rows; a palette fade changes all.)
// It says which rows it drew again and where in them, so that a display need
// look at nothing else.

#include <array>
#include <memory>
#include <vector>

#include "platform/host/render.h"
#include "platform/host/render_vga.h"
#include "platform/machine/frame_state.h"

namespace kv9::host {

class FrameRenderer {
 public:
  // The same picture as render(vga, hercules, adapter, now). `written`,
  // when given, marks every block of `vga` written since the last render:
  // memory in no marked block is not looked at.
  const Frame& render(const pc::VgaState& vga, const pc::HerculesState& hercules, pc::VideoAdapter adapter,
                      pc::Nanos now, const pc::VgaBlocks* written = nullptr);
  // The frame last rendered (empty before the first).
  const Frame& last() const { return frame_; }
  // Which rows of the last frame may differ from the one before.
  const FrameChanges& changes() const { return changes_; }

 private:
  static constexpr int kFetchChunk = 8;  // memory fetches of a row compared as one
  static constexpr size_t kPlaneBlock = 64;  // plane addresses per bit of planeWritten_
  static constexpr uint8_t kAllPlanes = 0x0F;
  // The marks of `written` as plane addresses, plane by plane.
  void notePlaneWrites(const pc::VgaState& vga, const pc::VgaBlocks* written);
  // The planes (a bit each) whose bytes [first, first + length) may have
  // been written.
  uint8_t planesWritten(size_t first, size_t length) const;
  bool mayDiffer(size_t first, size_t length) const { return planesWritten(first, length) != 0; }
  bool sameRowMemory(const pc::VgaState& vga, int y) const;
  // Draws again what changed in row `y` into `out` and notes the memory to
  // keep; whether anything did.
  // `before` is the picture the frame showed until now.
  bool renderRowChanges(const pc::VgaState& vga, const GraphicsPicture& before, int y, uint8_t* out);
  void keepRowMemory(const pc::VgaState& vga, int y);

  Frame frame_;
  bool incremental_ = false;  // frame_ shows `shown_` through `picture_`
  pc::VideoAdapter adapter_ = pc::VideoAdapter::Vga;
  GraphicsPicture picture_;
  FrameChanges changes_;      // the rows drawn again this time
  bool allWritten_ = true;    // no marks this time: every address may have been written …
  // … else per plane a bit per kPlaneBlock addresses, set where a marked
  // block holds any of them.
  std::array<std::array<uint64_t, pc::VgaState::kPlaneSize / kPlaneBlock / 64>, 4> planeWritten_{};
  struct Stretch {
    size_t first = 0, length = 0;  // plane addresses, the same in every plane …
    uint8_t planes = kAllPlanes;   // … of these planes
  };
  std::vector<Stretch> keepStretches_;  // memory drawn again this time, to be kept in shown_ …
  std::vector<int> keepRows_;           // … and the rows that wrap, kept whole
  std::unique_ptr<pc::VgaState> shown_ = std::make_unique<pc::VgaState>();  // the video memory frame_ shows
};

}  // namespace kv9::host
