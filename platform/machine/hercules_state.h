#pragma once
// The Hercules monochrome graphics card's registers and memory as they live in
// the shared device block. Plain data only: the block is shared between
// processes.

#include <array>
#include <cstdint>

#include "platform/machine/types.h"

namespace kv9::pc {

struct HerculesState {
  static constexpr uint32_t kMemorySize = 0x10000;  // B0000h-BFFFFh, two 32 KiB pages
  static constexpr int kCrtcRegs = 18;
  static constexpr int kGlyphHeight = 14;

  std::array<uint8_t, kMemorySize> memory{};
  uint8_t crtcIndex = 0;
  std::array<uint8_t, kCrtcRegs> crtc{};
  // 3B8h: bit 1 graphics, bit 3 video on, bit 5 blink, bit 7 page 1.
  uint8_t modeControl = 0;
  // 3BFh: bit 0 allows graphics, bit 1 maps the second page (B8000h).
  uint8_t configuration = 0;
  // The card's character ROM: 256 glyphs of 8 × 14, bit 7 leftmost.
  std::array<uint8_t, 256 * kGlyphHeight> font{};
  Nanos timingAnchor = 0;
};

}  // namespace kv9::pc
