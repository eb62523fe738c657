/*
 * Keeps the DOS memory blocks as a chain of headers inside the machine's own memory, where the
 * running program can overwrite them. Each public operation therefore begins with coalesce, which
 * checks the chain from end to end and joins free neighbours; the walks after it rely on that.
 * Segments and sizes count paragraphs of 16 bytes, a block starts one paragraph after its header,
 * and the next header follows at header + 1 + size.
 */
#include "platform/dos/memory_arena.h"

#include <algorithm>

namespace kv9::dos {
namespace {

constexpr uint8_t kMiddle = 'M';
constexpr uint8_t kLast = 'Z';

uint32_t linearOf(uint16_t segment) { return uint32_t{segment} << 4; }

}  // namespace

MemoryArena::MemoryArena(pc::Memory& memory, uint16_t firstHeader) : memory_(memory), first_(firstHeader) {
  // The header takes one paragraph itself: with the first header at 1000h the free block has A000h
  // - 1000h - 1 = 8FFFh paragraphs.
  write(Header{first_, true, 0, static_cast<uint16_t>(kEnd - first_ - 1)});
}

std::optional<MemoryArena::Header> MemoryArena::read(uint16_t segment) {
  if (segment < first_ || segment >= kEnd) return std::nullopt;
  const uint32_t at = linearOf(segment);
  const uint8_t mark = memory_.read8(at);
  if (mark != kMiddle && mark != kLast) return std::nullopt;
  Header h{segment, mark == kLast, memory_.read16(at + 1), memory_.read16(at + 3)};
  // A block must end inside conventional memory, and the last one at its end.
  const uint32_t end = uint32_t{segment} + 1 + h.size;
  // The sum is kept in 32 bits so that a damaged size cannot wrap round: header 9000h with size
  // 8000h ends at 11001h and is refused, where 16 bits would give 1001h. A block that is not the
  // last must leave room for another header.
  if (end > kEnd || (h.last && end != kEnd) || (!h.last && end >= kEnd)) return std::nullopt;
  return h;
}

void MemoryArena::write(const Header& h) {
  const uint32_t at = linearOf(h.segment);
  memory_.write8(at, h.last ? kLast : kMiddle);
  memory_.write16(at + 1, h.owner);
  memory_.write16(at + 3, h.size);
}

bool MemoryArena::coalesce() {
  uint16_t seg = first_;
  for (;;) {
    auto h = read(seg);
    if (!h) return false;
    if (h->last) return true;
    auto next = read(static_cast<uint16_t>(seg + 1 + h->size));
    if (!next) return false;
    if (h->owner == 0 && next->owner == 0) {
      // The swallowed header becomes usable space: free blocks of 10 and 5 paragraphs join into
      // one of 16.
      h->size = static_cast<uint16_t>(h->size + 1 + next->size);
      h->last = next->last;
      write(*h);
      continue;  // look at the same block again
    }
    seg = next->segment;
  }
}

std::optional<MemoryArena::Header> MemoryArena::findBlock(uint16_t blockSegment) {
  uint16_t seg = first_;
  for (;;) {
    auto h = read(seg);
    if (!h) return std::nullopt;
    if (seg + 1 == blockSegment) return h;
    // Headers only go upwards, so once the walk has passed the segment, no block can start there.
    if (h->last || seg + 1 > blockSegment) return std::nullopt;
    seg = static_cast<uint16_t>(seg + 1 + h->size);
  }
}

uint16_t MemoryArena::largestFree() {
  if (!coalesce()) return 0;
  uint16_t best = 0;
  for (uint16_t seg = first_;;) {
    const auto h = read(seg);
    // The header is used without a test because coalesce has just read the whole chain.
    if (h->owner == 0) best = std::max(best, h->size);
    if (h->last) return best;
    seg = static_cast<uint16_t>(seg + 1 + h->size);
  }
}

MemoryArena::Result MemoryArena::allocate(uint16_t paragraphs, uint16_t owner) {
  if (!coalesce()) return Result{DosError::ArenaTrashed};
  for (uint16_t seg = first_;;) {
    auto h = read(seg);
    // The first free block that is large enough is taken, not the best fitting one.
    if (h->owner == 0 && h->size >= paragraphs) {
      if (h->size > paragraphs) {
        // Split: the rest stays free behind the new block.
        write(Header{static_cast<uint16_t>(seg + 1 + paragraphs), h->last, 0,
                     static_cast<uint16_t>(h->size - paragraphs - 1)});
        // Only now may last change, since the rest written above inherits the old value. Asking
        // for 40 of 100 paragraphs leaves 59 free behind a new header; asking for 99 leaves a free
        // block of size 0.
        h->last = false;
        h->size = paragraphs;
      }
      h->owner = owner;
      write(*h);
      return Result{DosError::None, static_cast<uint16_t>(seg + 1)};
    }
    if (h->last) break;
    seg = static_cast<uint16_t>(seg + 1 + h->size);
  }
  return Result{DosError::NotEnoughMemory, 0, largestFree()};
}

DosError MemoryArena::release(uint16_t segment) {
  if (!coalesce()) return DosError::ArenaTrashed;
  auto h = findBlock(segment);
  if (!h || h->owner == 0) return DosError::InvalidBlock;
  // The block is only marked free; the next operation joins it to its free neighbours.
  h->owner = 0;
  write(*h);
  return DosError::None;
}

MemoryArena::Result MemoryArena::resize(uint16_t segment, uint16_t paragraphs) {
  if (!coalesce()) return Result{DosError::ArenaTrashed};
  auto h = findBlock(segment);
  if (!h || h->owner == 0) return Result{DosError::InvalidBlock};
  uint32_t available = h->size;
  std::optional<Header> next;
  if (!h->last) {
    next = read(static_cast<uint16_t>(h->segment + 1 + h->size));
    // After coalesce at most one free block can follow. Its header counts as well: 40 paragraphs
    // before a free 59 can grow to 100.
    if (next && next->owner == 0) available += 1u + next->size;
  }
  // Nothing has been written to the block yet, so a refused request leaves it as it was.
  if (paragraphs > available) return Result{DosError::NotEnoughMemory, 0, static_cast<uint16_t>(available)};
  // Take in the free neighbour, then give back what is not needed.
  if (next && next->owner == 0) {
    h->size = static_cast<uint16_t>(available);
    h->last = next->last;
  }
  if (h->size > paragraphs) {
    write(Header{static_cast<uint16_t>(h->segment + 1 + paragraphs), h->last, 0,
                 static_cast<uint16_t>(h->size - paragraphs - 1)});
    h->last = false;
    h->size = paragraphs;
  }
  write(*h);
  return Result{DosError::None, segment};
}

}  // namespace kv9::dos
