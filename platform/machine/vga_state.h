#pragma once
// The VGA's registers and memory as they live in the shared device block.
// Plain data only: the block is shared between processes.

#include <array>
#include <cstdint>

#include "platform/machine/types.h"

namespace kv9::pc {

struct VgaState {
  static constexpr uint32_t kPlaneSize = 0x10000;  // 4 planes × 64 KiB = 256 KiB
  static constexpr int kSequencerRegs = 5;
  static constexpr int kGraphicsRegs = 9;
  static constexpr int kCrtcRegs = 25;
  static constexpr int kAttributeRegs = 21;
  static constexpr int kDacEntries = 256;

  std::array<std::array<uint8_t, kPlaneSize>, 4> planes{};
  std::array<uint8_t, 4> latch{};

  uint8_t miscOutput = 0x67;
  uint8_t featureControl = 0;

  uint8_t sequencerIndex = 0;
  std::array<uint8_t, kSequencerRegs> sequencer{};
  uint8_t graphicsIndex = 0;
  std::array<uint8_t, kGraphicsRegs> graphics{};
  uint8_t crtcIndex = 0;
  std::array<uint8_t, kCrtcRegs> crtc{};

  // Port 3C0h takes an index and a data byte alternately; bit 5 of the index
  // (palette address source) enables the display.
  uint8_t attributeIndex = 0x20;
  bool attributeFlipFlop = false;  // false: the next write is an index
  std::array<uint8_t, kAttributeRegs> attribute{};

  // DAC: 6-bit red, green, blue per entry.
  std::array<uint8_t, kDacEntries * 3> dac{};
  uint8_t dacWriteIndex = 0, dacWriteComponent = 0;
  uint8_t dacReadIndex = 0, dacReadComponent = 0;
  bool dacReading = false;  // 3C7h reports whether the last index set was for reading
  uint8_t pelMask = 0xFF;

  // Machine time at which the current frame timing began (a mode set);
  // retrace and blink phases count frames from here.
  Nanos timingAnchor = 0;

  // The video BIOS's fields of the BIOS data area (0040:0049-0066 and
  // 0040:0084-008A). The data area belongs to each process; this copy lets a
  // child program find the screen as its parent left it.
  bool biosDataValid = false;
  std::array<uint8_t, 0x66 - 0x49 + 1> biosVideoData{};
  std::array<uint8_t, 0x8A - 0x84 + 1> biosEgaData{};
};

}  // namespace kv9::pc
