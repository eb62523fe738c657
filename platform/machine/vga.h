#pragma once
// The VGA (and, without its DAC, the EGA): sequencer, graphics controller with
// latches, CRT controller, attribute controller, DAC and input status, over the
// 256 KiB of planar memory in the shared device block. One object per process,
// decoding the ports and the video window of that process's machine.

#include <cstdint>
#include <span>

#include "platform/machine/memory.h"
#include "platform/machine/ports.h"
#include "platform/machine/vga_state.h"

namespace kv9::pc {

class Machine;

// Register indices used by the device, the BIOS and the renderer.
namespace seq {
inline constexpr uint8_t kReset = 0x00, kClocking = 0x01, kMapMask = 0x02, kCharMap = 0x03, kMemoryMode = 0x04;
}
namespace gc {
inline constexpr uint8_t kSetReset = 0x00, kEnableSetReset = 0x01, kColourCompare = 0x02, kRotate = 0x03,
                         kReadMap = 0x04, kMode = 0x05, kMisc = 0x06, kColourDontCare = 0x07, kBitMask = 0x08;
}
namespace crtc {
inline constexpr uint8_t kHorizontalDisplayEnd = 0x01, kOverflow = 0x07, kPresetRowScan = 0x08,
                         kMaxScanLine = 0x09, kCursorStart = 0x0A, kCursorEnd = 0x0B, kStartHigh = 0x0C,
                         kStartLow = 0x0D, kCursorHigh = 0x0E, kCursorLow = 0x0F, kVerticalRetraceEnd = 0x11,
                         kVerticalDisplayEnd = 0x12, kOffset = 0x13, kUnderline = 0x14, kModeControl = 0x17,
                         kLineCompare = 0x18;
}
namespace attr {
inline constexpr uint8_t kModeControl = 0x10, kOverscan = 0x11, kPlaneEnable = 0x12, kPanning = 0x13,
                         kColourSelect = 0x14;
}

class Vga final : public MemoryWindow, public PortDevice {
 public:
  // Claims the ports and the video window of `machine`; `withDac` is false on an EGA.
  Vga(Machine& machine, VgaState& state, bool withDac);
  ~Vga() override;
  Vga(const Vga&) = delete;
  Vga& operator=(const Vga&) = delete;

  uint8_t in(uint16_t port) override;
  void out(uint16_t port, uint8_t value) override;
  // Foretells the vertical retrace bit of input status 1.
  Nanos whenBitsDiffer(uint16_t port, uint8_t mask, uint8_t bits, Nanos now) const override;
  // Walks input status 1's changes (blanking and retrace edges).
  std::optional<StatusChange> lastPolledChange(uint16_t port, Nanos now, Nanos limit, Nanos readCost) const override;
  uint8_t read(uint32_t linear) override;
  void write(uint32_t linear, uint8_t value) override;
  void writeBlock(uint32_t linear, std::span<const uint8_t> bytes) override;
  void readBlock(uint32_t linear, std::span<uint8_t> bytes) override;
  void fillBlock(uint32_t linear, uint32_t count, uint8_t value) override;
  void moveBlock(uint32_t to, uint32_t from, uint32_t count) override;

  VgaState& state() { return s_; }
  bool hasDac() const { return withDac_; }

 private:
  bool monoAddressing() const { return (s_.miscOutput & 0x01) == 0; }
  // The window offset of a CPU address under GC register 6, or false outside it.
  bool decode(uint32_t linear, uint32_t& offset) const;
  // The part of `count` bytes from `linear` that GC register 6 decodes: its
  // first byte's index in the block and window offset, and its length.
  struct DecodedRun {
    uint32_t skip = 0, offset = 0, length = 0;
  };
  DecodedRun decodeRun(uint32_t linear, uint32_t count) const;
  // A read or write at a window offset, after the decoding.
  uint8_t readAt(uint32_t offset);
  void writeAt(uint32_t offset, uint8_t value);
  // Write mode 0 without set/reset, rotation, logical function or bit mask:
  // the CPU byte goes into the enabled planes as it is.
  bool plainWrites() const;
  // Writes byteAt(i) at offset + i for i below count (the decoded part of a block).
  template <typename ByteAt>
  void writeRun(uint32_t offset, uint32_t count, ByteAt byteAt);
  // Write modes, set/reset, rotate, logical function and bit mask.
  void writeThroughLogic(uint32_t address, uint8_t planes, uint8_t value);
  uint8_t readStatus();
  void writeAttribute(uint8_t value);
  void writeCrtc(uint8_t value);

  Machine& machine_;
  VgaState& s_;
  bool withDac_;
};

}  // namespace kv9::pc
