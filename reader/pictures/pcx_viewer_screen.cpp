#include "reader/pictures/pcx_viewer_screen.h"

#include <algorithm>
#include <cstring>

#include "platform/pc.h"

namespace kv9::reader::pcx_viewer {

uint8_t& ScreenRun::byteAt(uint16_t segment, uint16_t offset, bool readFirst) {
  // A byte already held is drawn on in the host copy: nothing else has
  // written video memory since it was read.
  const uint32_t index = offset - start_;  // very large below the run's start
  if (segment == segment_ && index < length_) return bytes_[index];
  // The run grows only by the next offset, and never past the end of the
  // segment: 16-bit offsets wrap there, a block would run on linearly.
  if (segment != segment_ || index != length_ || length_ == kCapacity) {
    flush();
    segment_ = segment;
    start_ = offset;
  }
  uint8_t& b = bytes_[length_++];
  b = readFirst ? pc::peek(segment, offset) : 0;
  return b;
}

void ScreenRun::fill(uint16_t segment, uint16_t offset, uint8_t value, uint32_t count) {
  while (count > 0) {
    byteAt(segment, offset, false) = value;
    offset = static_cast<uint16_t>(offset + 1);
    if (--count == 0) return;
    if (offset == start_ + length_ && length_ < kCapacity) {
      // The byte ended the run: what follows joins it in one call, as far
      // as the run may grow (a byte loop would be traced byte by byte for
      // the fuzzer).
      const uint32_t more = std::min(std::min(count, kCapacity - length_), 0x10000u - offset);
      std::memset(bytes_.data() + length_, value, more);
      length_ += more;
      offset = static_cast<uint16_t>(offset + more);
      count -= more;
    }
  }
}

void ScreenRun::flush() {
  if (length_ > 0) pc::copyToMemory(segment_, static_cast<uint16_t>(start_), std::span(bytes_).first(length_));
  length_ = 0;
}

}  // namespace kv9::reader::pcx_viewer
