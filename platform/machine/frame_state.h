#pragma once
// The frame handed from the running program to the presenter of the window.
// The presenter asks for a frame; the program copies what the screen shows
// (video state and the mouse pointer) at its next platform call after a new
// display frame began, so a presented frame is always a whole frame, never
// one caught in the middle of an update. A sequence counter (odd while
// writing) lets the presenter copy it out without a lock, also from another
// process. Plain data only: it lives in the shared block.

#include <atomic>
#include <cstdint>

#include "platform/machine/hercules_state.h"
#include "platform/machine/input_state.h"
#include "platform/machine/types.h"
#include "platform/machine/vga_state.h"

namespace kv9::pc {

struct FrameState {
  std::atomic<uint32_t> requested{0};
  std::atomic<uint32_t> sequence{0};
  // Machine time of the last request answered, also when the screen had not
  // changed (the presenter's clock for blinking text and cursor).
  std::atomic<int64_t> answeredAt{0};
  int64_t displayFrame = -1;  // the display frame last handed out
  Nanos time = 0;
  VgaState vga;
  HerculesState hercules;
  MouseState mouse;
};

}  // namespace kv9::pc
