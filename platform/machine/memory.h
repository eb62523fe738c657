#pragma once
// The 1 MiB real-mode address space of one process: 640 KiB of conventional
// memory, the video window at A0000h-BFFFFh (decoded by the video card), and
// the ROM area from C0000h.

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/machine/types.h"

namespace kv9::pc {

// A device that decodes the video window (A0000h-BFFFFh).
class MemoryWindow {
 public:
  virtual ~MemoryWindow() = default;
  virtual uint8_t read(uint32_t linear) = 0;
  virtual void write(uint32_t linear, uint8_t value) = 0;
};

class Memory {
 public:
  static constexpr uint32_t kConventionalSize = 0xA0000;
  static constexpr uint32_t kVideoStart = 0xA0000;
  static constexpr uint32_t kRomStart = 0xC0000;
  static constexpr uint32_t kSize = 0x100000;

  Memory();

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

  // Block copies through the address decoding (so that video memory sees
  // every byte as the CPU would write it).
  void copyIn(uint32_t linear, std::span<const uint8_t> bytes);
  void copyOut(uint32_t linear, std::span<uint8_t> bytes);
  void fill(uint32_t linear, uint32_t count, uint8_t value);

  // Conventional memory as plain bytes, for the heap, DMA and fast access.
  std::span<uint8_t> conventional() { return conventional_; }
  // The ROM area (C0000h-FFFFFh): read-only to programs, filled by the BIOS.
  std::span<uint8_t> rom() { return rom_; }

  void setVideoWindow(MemoryWindow* window) { video_ = window; }

 private:
  std::vector<uint8_t> conventional_;
  std::vector<uint8_t> rom_;
  MemoryWindow* video_ = nullptr;
};

}  // namespace kv9::pc
