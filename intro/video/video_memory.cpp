#include "intro/video/video_memory.h"

#include <algorithm>

#include "platform/pc.h"

namespace kv9::intro::video {
namespace {

constexpr size_t kSegmentSize = 0x10000;

// Calls `part(offset, start, length)` for the pieces of a run of `count`
// bytes from `offset` that do not cross the end of the segment.
template <class Part>
void ForEachPiece(uint16_t offset, size_t count, Part part) {
  size_t done = 0;
  while (done < count) {
    const size_t at = (offset + done) % kSegmentSize;
    const size_t length = std::min(count - done, kSegmentSize - at);
    part(static_cast<uint16_t>(at), done, length);
    done += length;
  }
}

pc::Memory& Memory() { return pc::machine().memory(); }
uint32_t Linear(uint16_t offset) { return pc::FarPtr{kVideoSegment, offset}.linear(); }

}  // namespace

void CopyToVideo(uint16_t offset, std::span<const uint8_t> bytes) {
  ForEachPiece(offset, bytes.size(), [&](uint16_t at, size_t start, size_t length) {
    Memory().copyIn(Linear(at), bytes.subspan(start, length));
  });
}

void CopyFromVideo(uint16_t offset, std::span<uint8_t> bytes) {
  ForEachPiece(offset, bytes.size(), [&](uint16_t at, size_t start, size_t length) {
    Memory().copyOut(Linear(at), bytes.subspan(start, length));
  });
}

void MoveVideo(uint16_t destination, uint16_t source, size_t count) {
  count = std::min(count, kSegmentSize);
  // Each byte is read and then written, as a string move does, so that in
  // write mode 1 the latches of each read are there for its write. The
  // direction is memmove's: upwards unless the destination overlaps the
  // source from above.
  if (destination <= source || destination >= source + count) {
    for (size_t i = 0; i < count; ++i) {
      const auto from = static_cast<uint16_t>(source + i), to = static_cast<uint16_t>(destination + i);
      Memory().write8(Linear(to), Memory().read8(Linear(from)));
    }
    return;
  }
  for (size_t i = count; i-- > 0;) {
    const auto from = static_cast<uint16_t>(source + i), to = static_cast<uint16_t>(destination + i);
    Memory().write8(Linear(to), Memory().read8(Linear(from)));
  }
}

void FillVideo(uint16_t offset, uint8_t value, size_t count) {
  ForEachPiece(offset, std::min(count, kSegmentSize), [&](uint16_t at, size_t, size_t length) {
    Memory().fill(Linear(at), static_cast<uint32_t>(length), value);
  });
}

}  // namespace kv9::intro::video
