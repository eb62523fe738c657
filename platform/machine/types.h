#pragma once
// Basic types of the emulated PC: machine time, real-mode addresses, CPU registers.

#include <cstdint>
#include <limits>

namespace kv9::pc {

// Machine time in nanoseconds since the machine was switched on.
using Nanos = int64_t;
inline constexpr Nanos kNever = std::numeric_limits<Nanos>::max();
inline constexpr Nanos kMicrosecond = 1'000;
inline constexpr Nanos kMillisecond = 1'000'000;
inline constexpr Nanos kSecond = 1'000'000'000;

// The earlier and the later of two times, by value: std::min and std::max
// take references, and under AddressSanitizer a local whose address is
// taken gets a guarded stack frame, at every port access that asks a
// device for its next event.
constexpr Nanos earlier(Nanos a, Nanos b) { return a < b ? a : b; }
constexpr Nanos later(Nanos a, Nanos b) { return a < b ? b : a; }

// A real-mode address segment:offset. The linear address wraps at 1 MiB
// (the A20 line is off).
struct FarPtr {
  uint16_t segment = 0;
  uint16_t offset = 0;

  constexpr uint32_t linear() const { return ((uint32_t{segment} << 4) + offset) & 0xFFFFF; }
  constexpr bool isNull() const { return segment == 0 && offset == 0; }
  constexpr FarPtr plus(uint32_t bytes) const {
    // Normalised result: the offset stays below 16 where possible.
    const uint32_t lin = (linear() + bytes) & 0xFFFFF;
    return fromLinear(lin);
  }
  static constexpr FarPtr fromLinear(uint32_t lin) {
    return FarPtr{static_cast<uint16_t>((lin >> 4) & 0xFFFF), static_cast<uint16_t>(lin & 0xF)};
  }
  friend constexpr bool operator==(FarPtr, FarPtr) = default;
};

// The 8086 register set as the BIOS, DOS and mouse services see it.
struct Registers {
  uint16_t ax = 0, bx = 0, cx = 0, dx = 0;
  uint16_t si = 0, di = 0, bp = 0;
  uint16_t ds = 0, es = 0;
  uint16_t flags = 0;

  static constexpr uint16_t kCarry = 0x0001;
  static constexpr uint16_t kZero = 0x0040;

  static constexpr uint8_t lo(uint16_t r) { return static_cast<uint8_t>(r & 0xFF); }
  static constexpr uint8_t hi(uint16_t r) { return static_cast<uint8_t>(r >> 8); }
  static constexpr uint16_t word(uint8_t high, uint8_t low) { return static_cast<uint16_t>((high << 8) | low); }

  uint8_t al() const { return lo(ax); }
  uint8_t ah() const { return hi(ax); }
  uint8_t bl() const { return lo(bx); }
  uint8_t bh() const { return hi(bx); }
  uint8_t cl() const { return lo(cx); }
  uint8_t ch() const { return hi(cx); }
  uint8_t dl() const { return lo(dx); }
  uint8_t dh() const { return hi(dx); }
  void setAl(uint8_t v) { ax = word(ah(), v); }
  void setAh(uint8_t v) { ax = word(v, al()); }
  void setBl(uint8_t v) { bx = word(bh(), v); }
  void setBh(uint8_t v) { bx = word(v, bl()); }
  void setCl(uint8_t v) { cx = word(ch(), v); }
  void setCh(uint8_t v) { cx = word(v, cl()); }
  void setDl(uint8_t v) { dx = word(dh(), v); }
  void setDh(uint8_t v) { dx = word(v, dl()); }

  bool carry() const { return (flags & kCarry) != 0; }
  void setCarry(bool on) { flags = on ? (flags | kCarry) : (flags & ~kCarry); }
  bool zero() const { return (flags & kZero) != 0; }
  void setZero(bool on) { flags = on ? (flags | kZero) : (flags & ~kZero); }
};

}  // namespace kv9::pc
