#include "reader/pictures/pcx_viewer_sinks.h"

#include <array>
#include <bit>
#include <cstring>

#include "platform/rtl/random.h"
#include "reader/pictures/pcx_viewer_state.h"

namespace kv9::reader::pcx_viewer {
namespace {

constexpr uint16_t kGraphicsSegment = 0xA000;
constexpr uint16_t kHerculesSegment = 0xB000;

// The eight bits of a plane byte as eight bytes, the most significant bit
// (the leftmost pixel) first: byte i is bit 7 − i of the value.
using PixelBits = std::array<uint8_t, 8>;
constexpr std::array<PixelBits, 256> kPlaneBits = [] {
  std::array<PixelBits, 256> table{};
  for (unsigned v = 0; v < 256; ++v)
    for (unsigned i = 0; i < 8; ++i) table[v][i] = static_cast<uint8_t>((v >> (7 - i)) & 1u);
  return table;
}();

}  // namespace

void LinearByte(uint32_t x, uint16_t y, uint8_t value, uint32_t count) {
  // Consecutive positions are consecutive 16-bit offsets, wrapping with them.
  Screen.fill(kGraphicsSegment, static_cast<uint16_t>(320 * y + x - 1), value, count);
}

void PlanarByte(uint32_t x, uint16_t y, uint8_t value, uint32_t count) {
  Screen.fill(kGraphicsSegment, static_cast<uint16_t>(80 * y + x - 1), value, count);
}

void DitheredPixel(uint32_t first, uint16_t y, uint8_t value, uint32_t count) {
  for (uint32_t i = 0; i < count; ++i) {
    const auto x = static_cast<uint16_t>(first + i);
    // Four interleaved banks of 8 KiB, 90 bytes per row.
    const auto offset = static_cast<uint16_t>(90 * (y / 4) + 8192 * (y % 4) + x / 8);
    const auto mask = static_cast<uint8_t>(0x80 >> (x % 8));
    const uint32_t r = rtl::random(MaxBrightness);
    uint8_t& b = Screen.byteAt(kHerculesSegment, offset, true);
    b = static_cast<uint8_t>(Brightness[value] > r ? b | mask : b & ~mask);
  }
}

void PlaneAccumulator(uint32_t first, uint16_t, uint8_t value, uint32_t count) {
  const uint64_t bits = std::bit_cast<uint64_t>(kPlaneBits[value]) << CurrentPlane;
  for (uint32_t i = 0; i < count; ++i) {
    const auto x = static_cast<uint16_t>(first + i);
    if (x < 1 || x > AccumulatedBytes) continue;  // past the line, or past the screen's 720 columns
    // Bit i from the top goes to pixel 8x + i as bit CurrentPlane of its
    // index: the eight pixels as one word, each of its bytes 0 or 1 shifted
    // within itself, whatever the host's byte order.
    const std::span<uint8_t> pixels = PixelBytes.subspan(8u * x, 8);
    uint64_t word = 0;
    std::memcpy(&word, pixels.data(), sizeof word);
    word |= bits;
    std::memcpy(pixels.data(), &word, sizeof word);
  }
}

}  // namespace kv9::reader::pcx_viewer
