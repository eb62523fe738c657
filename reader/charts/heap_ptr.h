#pragma once
// A pointer as the program keeps it inside its heap records: a real-mode
// address in four bytes, offset then segment, none when both are zero. The
// records keep their sizes of the original layout this way.

#include <array>
#include <cstdint>

#include "platform/machine/types.h"
#include "platform/rtl/runtime.h"

namespace kv9::reader::charts {

struct HeapPtr {
  std::array<uint8_t, 4> bytes{};

  static HeapPtr none() { return {}; }
  static HeapPtr to(pc::FarPtr p) {
    return HeapPtr{{static_cast<uint8_t>(p.offset & 0xFF), static_cast<uint8_t>(p.offset >> 8),
                    static_cast<uint8_t>(p.segment & 0xFF), static_cast<uint8_t>(p.segment >> 8)}};
  }
  template <class T>
  static HeapPtr to(const T* record) {
    return record ? to(rtl::farAddress(record)) : none();
  }

  pc::FarPtr far() const {
    return pc::FarPtr{static_cast<uint16_t>(bytes[2] | (bytes[3] << 8)), static_cast<uint16_t>(bytes[0] | (bytes[1] << 8))};
  }
  bool isNone() const { return far().isNull(); }

  // The record it points at, null for none.
  template <class T>
  T* get() const {
    return isNone() ? nullptr : static_cast<T*>(rtl::hostAddress(far()));
  }

  // Byte by byte: the defaulted comparison of the array is a memcmp call,
  // and the lists compare their links at every step.
  friend bool operator==(const HeapPtr& a, const HeapPtr& b) {
    return a.bytes[0] == b.bytes[0] && a.bytes[1] == b.bytes[1] && a.bytes[2] == b.bytes[2] && a.bytes[3] == b.bytes[3];
  }
};
static_assert(sizeof(HeapPtr) == 4 && alignof(HeapPtr) == 1);

}  // namespace kv9::reader::charts
