#pragma once
// The video memory bytes the sinks draw, kept on the host and written in
// blocks. A sink touches consecutive offsets of one segment; each byte
// through the machine (a decode of the card's registers per byte) was most
// of a picture's time. The block write leaves video memory as the same
// bytes poked one after the other would (platform/pc.h), and the run goes
// out before the viewer next talks to the machine, so the machine never
// sees a difference.

#include <array>
#include <cstdint>
#include <span>

namespace kv9::reader::pcx_viewer {

class ScreenRun {
 public:
  // The byte at segment:offset, to be written when the run goes out. A byte
  // new to the run starts as video memory holds it (`readFirst`, for a
  // read-modify-write on memory whose reads change nothing, the Hercules
  // card's; a VGA read would load its latches) or as 0 (a plain store, which
  // sets every bit). A byte that does not continue the run sends the run
  // out first.
  uint8_t& byteAt(uint16_t segment, uint16_t offset, bool readFirst);
  // Plain stores of `value` at `count` offsets from `offset` on, wrapping
  // at 16 bits.
  void fill(uint16_t segment, uint16_t offset, uint8_t value, uint32_t count);
  // Writes the run's bytes to video memory, first to last, and empties it.
  void flush();

 private:
  static constexpr uint32_t kCapacity = 4096;
  uint16_t segment_ = 0;
  uint32_t start_ = 0;   // offset of bytes_[0]
  uint32_t length_ = 0;  // bytes held; start_ + length_ never passes FFFFh + 1
  std::array<uint8_t, kCapacity> bytes_{};
};

}  // namespace kv9::reader::pcx_viewer
