/*
 * Hands out conventional memory between start_ and end_: top_ rises for new blocks, and free_
 * lists the gaps below it. free_ stays sorted by address, with neighbours merged and no entry
 * touching top_; release and releaseTo restore this before they return. No sizes are kept with the
 * blocks, so the caller must release with the size it allocated.
 */
#include "platform/rtl/heap.h"

#include <algorithm>

namespace kv9::rtl {

Heap::Heap(pc::Memory& memory, uint32_t start, uint32_t end)
    : memory_(memory),
      start_(std::min(roundUp(start), pc::Memory::kConventionalSize)),
      end_(std::clamp(end & ~(kGranule - 1), start_, pc::Memory::kConventionalSize)),
      top_(start_) {}

std::vector<Heap::FreeBlock>::iterator Heap::firstFreeFrom(uint32_t at) {
  return std::lower_bound(free_.begin(), free_.end(), at, [](const FreeBlock& b, uint32_t a) { return b.at < a; });
}

std::optional<pc::FarPtr> Heap::allocate(uint32_t size) {
  if (size == 0) return mark();
  if (size > end_ - start_) return std::nullopt;
  const uint32_t need = roundUp(size);
  for (auto it = free_.begin(); it != free_.end(); ++it) {
    const FreeBlock block = *it;
    // After limitEnd a free block may reach past end_; it is used only if the piece taken from its
    // start still fits.
    if (block.length < need || block.at + need > end_) continue;
    if (block.length > need) {
      *it = FreeBlock{block.at + need, block.length - need};
    } else {
      free_.erase(it);
    }
    return pc::FarPtr::fromLinear(block.at);
  }
  // top_ can lie above a lowered end_, so that is tested before the subtraction could wrap.
  if (top_ > end_ || end_ - top_ < need) return std::nullopt;
  const uint32_t at = top_;
  top_ += need;
  return pc::FarPtr::fromLinear(at);
}

bool Heap::release(pc::FarPtr block, uint32_t size) {
  const uint32_t at = block.linear();
  const uint32_t length = roundUp(size);
  if (length == 0) return true;
  if (at < start_ || at % kGranule != 0 || at >= top_ || length > top_ - at) return false;
  // It must not overlap a free block.
  const auto next = firstFreeFrom(at);
  // A second release of the same block is caught here, by the test of the previous block, or above
  // if top_ has already dropped.
  if (next != free_.end() && next->at < at + length) return false;
  const auto prev = next != free_.begin() ? std::prev(next) : free_.end();
  if (prev != free_.end() && prev->at + prev->length > at) return false;
  const bool joinsNext = next != free_.end() && next->at == at + length;
  const bool joinsPrev = prev != free_.end() && prev->at + prev->length == at;
  // The block closes the gap between two free ones: 100h+20h, 120h+10h and 130h+10h become a
  // single 100h+40h.
  if (joinsPrev && joinsNext) {
    prev->length += length + next->length;
    free_.erase(next);
  } else if (joinsPrev) {
    prev->length += length;
  } else if (joinsNext) {
    *next = FreeBlock{at, next->length + length};
  } else {
    free_.insert(next, FreeBlock{at, length});
  }
  lowerTop();
  return true;
}

void Heap::lowerTop() {
  // A free block that reaches the top gives its memory back to the top.
  if (free_.empty()) return;
  // One step is enough: free neighbours are always merged, so the block before this one cannot
  // touch the new top.
  const FreeBlock& last = free_.back();
  if (last.at + last.length == top_) {
    top_ = last.at;
    free_.pop_back();
  }
}

uint32_t Heap::largestFree() const {
  uint32_t best = top_ < end_ ? end_ - top_ : 0;
  for (const FreeBlock& b : free_) {
    if (b.at < end_) best = std::max(best, std::min(b.length, end_ - b.at));
  }
  return best;
}

uint32_t Heap::freeTotal() const {
  uint32_t total = top_ < end_ ? end_ - top_ : 0;
  for (const FreeBlock& b : free_) {
    if (b.at < end_) total += std::min(b.length, end_ - b.at);
  }
  return total;
}

bool Heap::releaseTo(pc::FarPtr mark) {
  const uint32_t at = mark.linear();
  if (at < start_ || at > top_ || at % kGranule != 0) return false;
  top_ = at;
  // Free blocks above the mark go with it; one that reaches over it is cut.
  free_.erase(firstFreeFrom(at), free_.end());
  if (!free_.empty()) {
    FreeBlock& last = free_.back();
    if (last.at + last.length > at) last.length = at - last.at;
  }
  lowerTop();
  return true;
}

// The end can only move down, since the present end_ is the upper bound. top_ and the blocks
// already handed out stay as they are, even above the new end.
void Heap::limitEnd(uint32_t end) { end_ = std::clamp(end & ~(kGranule - 1), start_, end_); }

uint8_t* Heap::hostPointer(pc::FarPtr p) const {
  const uint32_t at = p.linear();
  return at < pc::Memory::kConventionalSize ? memory_.conventional().data() + at : nullptr;
}

}  // namespace kv9::rtl
