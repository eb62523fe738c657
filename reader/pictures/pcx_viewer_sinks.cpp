#include "reader/pictures/pcx_viewer_sinks.h"

#include "platform/pc.h"
#include "platform/rtl/random.h"
#include "reader/pictures/pcx_viewer_state.h"

namespace kv9::reader::pcx_viewer {
namespace {

constexpr uint16_t kGraphicsSegment = 0xA000;
constexpr uint16_t kHerculesSegment = 0xB000;

}  // namespace

void LinearByte(uint16_t x, uint16_t y, uint8_t value) {
  pc::poke(kGraphicsSegment, static_cast<uint16_t>(320 * y + x - 1), value);
}

void PlanarByte(uint16_t x, uint16_t y, uint8_t value) {
  pc::poke(kGraphicsSegment, static_cast<uint16_t>(80 * y + x - 1), value);
}

void DitheredPixel(uint16_t x, uint16_t y, uint8_t value) {
  // Four interleaved banks of 8 KiB, 90 bytes per row.
  const auto offset = static_cast<uint16_t>(90 * (y / 4) + 8192 * (y % 4) + x / 8);
  const auto mask = static_cast<uint8_t>(0x80 >> (x % 8));
  const uint32_t r = rtl::random(MaxBrightness);
  const uint8_t old = pc::peek(kHerculesSegment, offset);
  pc::poke(kHerculesSegment, offset, static_cast<uint8_t>(Brightness[value] > r ? old | mask : old & ~mask));
}

void PlaneAccumulator(uint16_t x, uint16_t, uint8_t value) {
  if (x < 1 || x > AccumulatedBytes) return;  // past the line, or past the screen's 720 columns
  const std::span<uint8_t> pixels = PixelBytes;
  for (int i = 0; i < 8; ++i) {
    const auto bit = static_cast<uint8_t>((value >> (7 - i)) & 1);
    pixels[8u * x + static_cast<unsigned>(i)] |= static_cast<uint8_t>(bit << CurrentPlane);
  }
}

}  // namespace kv9::reader::pcx_viewer
