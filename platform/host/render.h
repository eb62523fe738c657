#pragma once
// Presenting the video hardware: the picture a monitor would show, worked out
// from the adapter's registers and memory alone, at the mode's own resolution.
// Every host (window, headless capture, tests) uses this.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/machine/hercules_state.h"
#include "platform/machine/profile.h"
#include "platform/machine/types.h"
#include "platform/machine/vga_state.h"

namespace kv9::host {

struct Frame {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgb;  // width × height pixels, 3 bytes each, rows top first
  // The shape the frame is shown at: a CRT's 4:3 whatever the resolution.
  int aspectWidth = 4;
  int aspectHeight = 3;

  // The colour of one pixel as 0xRRGGBB (0 outside the frame).
  uint32_t pixel(int x, int y) const;
};

// Which rows of a frame may differ from the frame made before it: what a
// display that shows every frame in turn has to look at again.
struct FrameChanges {
  uint64_t frame = 0;     // counts the frames made, from 1
  bool all = true;        // every row may differ …
  std::vector<int> rows;  // … or only these, in order
  // Within them, when given, only the columns [from, to) of each row's
  // spans: rows[i] has spans[spanStart[i]] up to spans[spanStart[i + 1]],
  // so there is one start more than rows. Empty: the whole of every row.
  struct Span {
    int from = 0, to = 0;
  };
  std::vector<Span> spans;
  std::vector<size_t> spanStart;
};

// `now` sets the phase of blinking text and cursor.
Frame render(const pc::VgaState& vga, const pc::HerculesState& hercules, pc::VideoAdapter adapter, pc::Nanos now);

// In a text mode, the rows of the screen as UTF-8 (code page 437 symbols),
// trailing blanks kept; empty in a graphics mode.
std::vector<std::string> textRows(const pc::VgaState& vga, const pc::HerculesState& hercules,
                                  pc::VideoAdapter adapter);

}  // namespace kv9::host
