#pragma once
// The Hercules monochrome graphics card: a 6845 CRTC at 3B4h/3B5h, mode
// control 3B8h, configuration 3BFh, status 3BAh and 64 KiB of memory at
// B0000h-BFFFFh. Text mode 7 (80 × 25 cells of 9 × 14 dots, 720 × 350) and
// 720 × 348 graphics in four interleaved 8 KiB banks per page.

#include <cstdint>
#include <span>

#include "platform/machine/hercules_state.h"
#include "platform/machine/memory.h"
#include "platform/machine/ports.h"
#include "platform/machine/types.h"

namespace kv9::pc {

class Machine;

namespace hercules {
inline constexpr uint8_t kGraphics = 0x02, kVideoOn = 0x08, kBlink = 0x20, kPage1 = 0x80;
inline constexpr uint8_t kAllowGraphics = 0x01, kEnablePage1 = 0x02;
inline constexpr int kGraphicsWidth = 720, kGraphicsHeight = 348;
// The byte of page memory that holds graphics pixel (x, y); bit 7 is the leftmost pixel.
constexpr uint32_t graphicsOffset(int x, int y) {
  return 0x2000u * static_cast<uint32_t>(y & 3) + 90u * static_cast<uint32_t>(y >> 2) + static_cast<uint32_t>(x >> 3);
}
}  // namespace hercules

// The card's raster: about 18.4 kHz lines, 370-line frames of about 50 Hz.
struct HerculesRaster {
  int64_t frame = 0;
  bool horizontalRetrace = false;
  bool verticalRetrace = false;
  Nanos nextChange = 0;
};
HerculesRaster herculesRaster(Nanos anchor, Nanos now);
inline constexpr Nanos kHerculesFramePeriod = 54'253 * 370;

class Hercules final : public MemoryWindow, public PortDevice {
 public:
  Hercules(Machine& machine, HerculesState& state);
  ~Hercules() override;
  Hercules(const Hercules&) = delete;
  Hercules& operator=(const Hercules&) = delete;

  uint8_t in(uint16_t port) override;
  void out(uint16_t port, uint8_t value) override;
  uint8_t read(uint32_t linear) override;
  void write(uint32_t linear, uint8_t value) override;
  void writeBlock(uint32_t linear, std::span<const uint8_t> bytes) override;
  void readBlock(uint32_t linear, std::span<uint8_t> bytes) override;
  void fillBlock(uint32_t linear, uint32_t count, uint8_t value) override;
  void moveBlock(uint32_t to, uint32_t from, uint32_t count) override;

  HerculesState& state() { return s_; }

 private:
  bool decode(uint32_t linear, uint32_t& offset) const;
  // The memory offset and length of the part of a block the card decodes
  // (length 0: none), and the block index of its first byte.
  struct DecodedRun {
    uint32_t skip = 0, offset = 0, length = 0;
  };
  DecodedRun decodeRun(uint32_t linear, uint32_t count) const;

  Machine& machine_;
  HerculesState& s_;
};

}  // namespace kv9::pc
