#pragma once
// A picture buffer on the program's heap for the length of one load, given
// back however the load ends.

#include <cstdint>
#include <span>

#include "platform/rtl/runtime.h"

namespace kv9::intro::pictures {

class HeapBuffer {
 public:
  // A heap overflow stops the program, as any allocation does.
  explicit HeapBuffer(uint32_t size) : size_(size), block_(rtl::getMem(size)) {}
  // Given back quietly: a destructor that runs while an error stop unwinds
  // the program must not stop it a second time.
  ~HeapBuffer() {
    if (rtl::Runtime::running()) rtl::Runtime::current().heap().release(block_, size_);
  }
  HeapBuffer(const HeapBuffer&) = delete;
  HeapBuffer& operator=(const HeapBuffer&) = delete;

  std::span<uint8_t> bytes() const { return {static_cast<uint8_t*>(rtl::hostAddress(block_)), size_}; }

 private:
  uint32_t size_;
  pc::FarPtr block_;
};

}  // namespace kv9::intro::pictures
