#pragma once
// The 1 MiB real-mode address space of one process: 640 KiB of conventional
// memory, the video window at A0000h-BFFFFh (decoded by the video card), and
// the ROM area from C0000h.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/machine/types.h"

namespace kv9::pc {

// A device that decodes the video window (A0000h-BFFFFh).
//
// The block forms do exactly what the same reads and writes of single bytes
// would do, in the same order (latches, planes, activity), in one call: the
// default ones go byte by byte; a card overrides them with fast paths for the
// register states that programs copy pictures in. Every address of a block
// lies inside the window.
class MemoryWindow {
 public:
  virtual ~MemoryWindow() = default;
  virtual uint8_t read(uint32_t linear) = 0;
  virtual void write(uint32_t linear, uint8_t value) = 0;

  // Writes bytes[i] to linear + i, first to last.
  virtual void writeBlock(uint32_t linear, std::span<const uint8_t> bytes);
  // Reads linear + i into bytes[i], first to last.
  virtual void readBlock(uint32_t linear, std::span<uint8_t> bytes);
  // Writes `value` to `count` bytes from `linear` on.
  virtual void fillBlock(uint32_t linear, uint32_t count, uint8_t value);
  // Reads from + i and writes what it read to to + i for each byte: from
  // the last byte down when the destination starts inside the source (so
  // that the source is read before it is overwritten), else from the first.
  virtual void moveBlock(uint32_t to, uint32_t from, uint32_t count);
};

// Whether a byte-wise move from `from` to `to` goes from the last byte down:
// when the destination starts inside the source, on the 1 MiB address circle.
constexpr bool movesBackward(uint32_t to, uint32_t from, size_t count) {
  const uint32_t ahead = (to - from) & 0xFFFFF;
  return ahead != 0 && ahead < count;
}

class Memory {
 public:
  static constexpr uint32_t kConventionalSize = 0xA0000;
  static constexpr uint32_t kVideoStart = 0xA0000;
  static constexpr uint32_t kRomStart = 0xC0000;
  static constexpr uint32_t kSize = 0x100000;

  Memory();
  // As constructed: conventional memory zero, the ROM area FFh, no video window.
  void clear();

  uint8_t read8(uint32_t linear);
  void write8(uint32_t linear, uint8_t value);
  uint16_t read16(uint32_t linear);
  void write16(uint32_t linear, uint16_t value);
  uint32_t read32(uint32_t linear);
  void write32(uint32_t linear, uint32_t value);

  uint8_t read8(FarPtr p) { return read8(p.linear()); }
  void write8(FarPtr p, uint8_t v) { write8(p.linear(), v); }
  uint16_t read16(FarPtr p) { return read16(p.linear()); }
  void write16(FarPtr p, uint16_t v) { write16(p.linear(), v); }
  FarPtr readFarPtr(uint32_t linear);
  void writeFarPtr(uint32_t linear, FarPtr value);

  // Block copies through the address decoding: each does what the same
  // byte accesses at linear, linear + 1, ... would do (wrapping at 1 MiB),
  // so that video memory sees every byte as the CPU would write it, with
  // conventional memory copied as plain bytes.
  void copyIn(uint32_t linear, std::span<const uint8_t> bytes);
  void copyOut(uint32_t linear, std::span<uint8_t> bytes);
  void fill(uint32_t linear, size_t count, uint8_t value);
  // memmove: reads `from + i` and writes it to `to + i` for each byte, in
  // the direction movesBackward() picks, so that overlapping blocks move
  // as a whole.
  void move(uint32_t to, uint32_t from, size_t count);

  // Conventional memory as plain bytes, for the heap, DMA and fast access.
  std::span<uint8_t> conventional() { return conventional_; }
  // The ROM area (C0000h-FFFFFh): read-only to programs, filled by the BIOS.
  std::span<uint8_t> rom() { return rom_; }

  void setVideoWindow(MemoryWindow* window) { video_ = window; }

 private:
  // The part of the address space a linear address (below 1 MiB) lies in.
  enum class Area { Conventional, Video, Rom };
  struct Run {
    Area area;
    uint32_t start;   // linear address of the run's first byte
    uint32_t length;  // bytes, up to the end of the area or of the 1 MiB
  };
  // The run of same-area addresses that begins at `linear`, at most `count` bytes.
  static Run runAt(uint32_t linear, size_t count);
  void moveByteByByte(uint32_t to, uint32_t from, size_t count);

  std::vector<uint8_t> conventional_;
  std::vector<uint8_t> rom_;
  MemoryWindow* video_ = nullptr;
};

}  // namespace kv9::pc
