#pragma once
// The program's heap, inside its memory block in conventional memory, so
// that its blocks have real addresses (for DMA, far pointers, INT calls).
// Allocations and releases name the block's size, rounded up to 8 bytes.
// Free blocks are kept in a list on the host side, so nothing a program
// writes into memory can damage the heap's own bookkeeping.

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/machine/memory.h"
#include "platform/machine/types.h"

namespace kv9::rtl {

class Heap {
 public:
  static constexpr uint32_t kGranule = 8;

  // The region [start, end) of linear addresses; both are rounded inwards to 8.
  Heap(pc::Memory& memory, uint32_t start, uint32_t end);

  // nullopt when no free block is large enough.
  std::optional<pc::FarPtr> allocate(uint32_t size);
  // false when the block is not one the heap could have handed out (outside
  // the used part, or overlapping free memory); nothing is changed then.
  bool release(pc::FarPtr block, uint32_t size);

  // The largest block an allocation can get, and all free memory.
  uint32_t largestFree() const;
  uint32_t freeTotal() const;

  // The top of the used part; releasing to it frees everything allocated
  // after the mark was taken. false for a mark outside the used part.
  pc::FarPtr mark() const { return pc::FarPtr::fromLinear(top_); }
  bool releaseTo(pc::FarPtr mark);

  // The region ends earlier (the program gave memory back to DOS).
  void limitEnd(uint32_t end);

  uint32_t start() const { return start_; }
  uint32_t end() const { return end_; }
  uint32_t top() const { return top_; }
  // Bytes of conventional memory at a heap address (host access).
  uint8_t* hostPointer(pc::FarPtr p) const;

 private:
  static uint32_t roundUp(uint32_t size) { return (size + kGranule - 1) & ~(kGranule - 1); }
  void lowerTop();

  pc::Memory& memory_;
  uint32_t start_;
  uint32_t end_;
  uint32_t top_;
  struct FreeBlock {
    uint32_t at;      // linear address
    uint32_t length;  // bytes
  };
  // By address, below top_, never adjacent. A sorted array rather than a
  // tree: a release that joins a neighbour changes it in place, with no host
  // allocation per block.
  std::vector<FreeBlock> free_;
  std::vector<FreeBlock>::iterator firstFreeFrom(uint32_t at);
};

}  // namespace kv9::rtl
