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

}  // namespace

void CopyToVideo(uint16_t offset, std::span<const uint8_t> bytes) {
  ForEachPiece(offset, bytes.size(), [&](uint16_t at, size_t start, size_t length) {
    pc::copyToMemory(kVideoSegment, at, bytes.subspan(start, length));
  });
}

void CopyFromVideo(uint16_t offset, std::span<uint8_t> bytes) {
  ForEachPiece(offset, bytes.size(), [&](uint16_t at, size_t start, size_t length) {
    pc::copyFromMemory(kVideoSegment, at, bytes.subspan(start, length));
  });
}

void MoveVideo(uint16_t destination, uint16_t source, size_t count) {
  count = std::min(count, kSegmentSize);
  if (destination + count <= kSegmentSize && source + count <= kSegmentSize) {
    pc::moveMemory(kVideoSegment, destination, kVideoSegment, source, count);
    return;
  }
  // A run across the end of the segment wraps to its start, byte by byte in
  // memmove's direction.
  const bool backward = destination > source && destination < source + count;
  for (size_t n = 0; n < count; ++n) {
    const size_t i = backward ? count - 1 - n : n;
    const auto from = static_cast<uint16_t>(source + i), to = static_cast<uint16_t>(destination + i);
    pc::poke(kVideoSegment, to, pc::peek(kVideoSegment, from));
  }
}

void FillVideo(uint16_t offset, uint8_t value, size_t count) {
  ForEachPiece(offset, std::min(count, kSegmentSize), [&](uint16_t at, size_t, size_t length) {
    pc::fillMemory(kVideoSegment, at, value, length);
  });
}

}  // namespace kv9::intro::video
