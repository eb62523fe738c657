#pragma once
// The frame handed from the running program to the presenter of the window.
// The presenter asks for a frame; the program copies what the screen shows
// (video state and the mouse pointer) at its next platform call after a new
// display frame began, so a presented frame is always a whole frame, never
// one caught in the middle of an update. The copy is guarded by `holder`, a
// lock that either side only tries: the program retries at its next platform
// call, the presenter at its next look, so neither ever waits for the other
// (also not for a stopped process). Plain data only: it lives in the shared
// block, so the lock also works between processes.

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>

#include "platform/machine/hercules_state.h"
#include "platform/machine/input_state.h"
#include "platform/machine/types.h"
#include "platform/machine/vga_state.h"

namespace kv9::pc {

// A mark for every 64-byte block of a VgaState that was written: what the
// presenter need look at again in the video memory of a new frame. (A
// cache line: the presenter reads no less than that anyway.)
struct VgaBlocks {
  static constexpr size_t kBlock = 64;
  std::array<uint64_t, (sizeof(VgaState) + kBlock * 64 - 1) / (kBlock * 64)> bits{};

  void mark(size_t block) { bits[block / 64] |= uint64_t{1} << (block % 64); }
};

struct FrameState {
  std::atomic<uint32_t> requested{0};
  std::atomic<uint32_t> holder{0};    // the process id holding the copy below, 0 when free
  std::atomic<uint32_t> sequence{0};  // frames handed out so far (changed under `holder`)
  // Machine time of the last request answered, also when the screen had not
  // changed (the presenter's clock for blinking text and cursor).
  std::atomic<int64_t> answeredAt{0};
  int64_t displayFrame = -1;  // the display frame last handed out
  Nanos time = 0;
  VgaState vga;
  VgaBlocks vgaWritten;  // the blocks of `vga` written since the presenter took them (under `holder`)
  HerculesState hercules;
  MouseState mouse;
};

}  // namespace kv9::pc
