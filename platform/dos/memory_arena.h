#pragma once
// The chain of DOS memory control blocks in conventional memory: each block
// is preceded by a 16-byte header ('M', or 'Z' for the last; owner PSP, 0
// when free; size in paragraphs), as a program walking the arena sees it.

#include <cstdint>
#include <optional>

#include "platform/dos/dos_error.h"
#include "platform/machine/memory.h"

namespace kv9::dos {

class MemoryArena {
 public:
  // Lays out one free block from `firstHeader` to the end of conventional memory.
  MemoryArena(pc::Memory& memory, uint16_t firstHeader);

  struct Result {
    DosError error = DosError::None;
    uint16_t segment = 0;   // the block allocated
    uint16_t largest = 0;   // on NotEnoughMemory: the most that fits
  };

  Result allocate(uint16_t paragraphs, uint16_t owner);
  DosError release(uint16_t segment);
  // Shrinks or grows the block at `segment` in place.
  Result resize(uint16_t segment, uint16_t paragraphs);
  // The largest free block in paragraphs (0 when the chain is damaged).
  uint16_t largestFree();

  static constexpr uint16_t kEnd = 0xA000;  // first paragraph after conventional memory

 private:
  struct Header {
    uint16_t segment;  // of the header itself
    bool last;
    uint16_t owner;
    uint16_t size;
  };
  std::optional<Header> read(uint16_t segment);
  void write(const Header& h);
  // Joins runs of free blocks; false when the chain is damaged.
  bool coalesce();
  std::optional<Header> findBlock(uint16_t blockSegment);

  pc::Memory& memory_;
  uint16_t first_;
};

}  // namespace kv9::dos
