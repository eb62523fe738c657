#pragma once
// Drawing into the four planes of the machine's VGA memory. The writer
// works on the planes directly, as the video BIOS does, with the effect of
// the graphics controller's write mode 3 (the pixels of a mask take the
// colour, copied or exclusive-or'd with what is there): the library stays
// fast enough to fill and letter the whole menu in a fraction of a
// millisecond, while the screen, pixel reads and the presenter all see the
// same memory.
//
// finish() then leaves the sequencer and graphics controller as a program
// expects after a call of the library (map mask 0Fh, write mode 0, no
// set/reset, function copy, bit mask FFh). It is a call of its own rather
// than a destructor because port writes may end the program (the machine
// switched off), and then nobody needs the registers any more.

#include <array>
#include <cstdint>

#include "platform/graph/graph_state.h"
#include "platform/machine/vga_state.h"

namespace kv9::graph::detail {

class PlaneWriter {
 public:
  enum class Function : uint8_t { Copy, Xor };

  explicit PlaneWriter(Function function);
  PlaneWriter(const PlaneWriter&) = delete;
  PlaneWriter& operator=(const PlaneWriter&) = delete;

  void setColour(int colour) { colour_ = colour & 0x0F; }
  // The pixels of `mask` in the byte at plane offset `offset` take the colour.
  void write(uint32_t offset, uint8_t mask);
  // `count` whole bytes from plane offset `offset` take the colour.
  void writeBytes(uint32_t offset, uint32_t count);
  // One pixel, clipped to the screen; pixels of one byte are gathered into
  // one write.
  void plot(int x, int y);
  void flush();
  // Writes what plot() gathered and sets the registers programs expect.
  void finish();

 private:
  const GraphState& state_;
  std::array<std::array<uint8_t, pc::VgaState::kPlaneSize>, 4>& planes_;
  bool exclusive_;
  int colour_ = 0;
  uint32_t pendingOffset_ = 0;
  uint8_t pendingMask_ = 0;
};

// The colour of one pixel of the active page.
int readPixel(const GraphState& s, int x, int y);

}  // namespace kv9::graph::detail
