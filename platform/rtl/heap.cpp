#include "platform/rtl/heap.h"

#include <algorithm>

namespace kv9::rtl {

Heap::Heap(pc::Memory& memory, uint32_t start, uint32_t end)
    : memory_(memory),
      start_(std::min(roundUp(start), pc::Memory::kConventionalSize)),
      end_(std::clamp(end & ~(kGranule - 1), start_, pc::Memory::kConventionalSize)),
      top_(start_) {}

std::optional<pc::FarPtr> Heap::allocate(uint32_t size) {
  if (size == 0) return mark();
  if (size > end_ - start_) return std::nullopt;
  const uint32_t need = roundUp(size);
  for (auto it = free_.begin(); it != free_.end(); ++it) {
    const auto [at, length] = *it;
    if (length < need || at + need > end_) continue;
    free_.erase(it);
    if (length > need) free_.emplace(at + need, length - need);
    return pc::FarPtr::fromLinear(at);
  }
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
  auto next = free_.lower_bound(at);
  if (next != free_.end() && next->first < at + length) return false;
  if (next != free_.begin()) {
    auto prev = std::prev(next);
    if (prev->first + prev->second > at) return false;
  }
  uint32_t newAt = at;
  uint32_t newLength = length;
  if (next != free_.end() && next->first == at + length) {
    newLength += next->second;
    next = free_.erase(next);
  }
  if (next != free_.begin()) {
    auto prev = std::prev(next);
    if (prev->first + prev->second == at) {
      newAt = prev->first;
      newLength += prev->second;
      free_.erase(prev);
    }
  }
  free_.emplace(newAt, newLength);
  lowerTop();
  return true;
}

void Heap::lowerTop() {
  // A free block that reaches the top gives its memory back to the top.
  if (free_.empty()) return;
  auto last = std::prev(free_.end());
  if (last->first + last->second == top_) {
    top_ = last->first;
    free_.erase(last);
  }
}

uint32_t Heap::largestFree() const {
  uint32_t best = top_ < end_ ? end_ - top_ : 0;
  for (const auto& [at, length] : free_) {
    if (at < end_) best = std::max(best, std::min(length, end_ - at));
  }
  return best;
}

uint32_t Heap::freeTotal() const {
  uint32_t total = top_ < end_ ? end_ - top_ : 0;
  for (const auto& [at, length] : free_) {
    if (at < end_) total += std::min(length, end_ - at);
  }
  return total;
}

bool Heap::releaseTo(pc::FarPtr mark) {
  const uint32_t at = mark.linear();
  if (at < start_ || at > top_ || at % kGranule != 0) return false;
  top_ = at;
  // Free blocks above the mark go with it; one that reaches over it is cut.
  free_.erase(free_.lower_bound(at), free_.end());
  if (!free_.empty()) {
    auto last = std::prev(free_.end());
    if (last->first + last->second > at) last->second = at - last->first;
  }
  lowerTop();
  return true;
}

void Heap::limitEnd(uint32_t end) { end_ = std::clamp(end & ~(kGranule - 1), start_, end_); }

uint8_t* Heap::hostPointer(pc::FarPtr p) const {
  const uint32_t at = p.linear();
  return at < pc::Memory::kConventionalSize ? memory_.conventional().data() + at : nullptr;
}

}  // namespace kv9::rtl
