#include "reader/pictures/pcx_viewer_sinks.h"

#include <array>
#include <bit>
#include <cstring>
#include <span>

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

// The dithered-pixel rule: lit with the chance of the colour's brightness
// against the largest brightness of the palette (a draw per pixel).
bool DitherLit(uint8_t value) { return Brightness[value] > rtl::random(MaxBrightness); }

// Four interleaved banks of 8 KiB, 90 bytes per row.
uint16_t HerculesOffset(uint16_t x, uint16_t y) { return static_cast<uint16_t>(90 * (y / 4) + 8192 * (y % 4) + x / 8); }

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
    const auto mask = static_cast<uint8_t>(0x80 >> (x % 8));
    const bool lit = DitherLit(value);
    uint8_t& b = Screen.byteAt(kHerculesSegment, HerculesOffset(x, y), true);
    b = static_cast<uint8_t>(lit ? b | mask : b & ~mask);
  }
}

void DitheredRow(uint16_t y, std::span<const uint8_t> colours) {
  // Eight columns share a byte: it is looked up once for them.
  for (size_t x = 0; x < colours.size(); x += 8) {
    uint8_t& b = Screen.byteAt(kHerculesSegment, HerculesOffset(static_cast<uint16_t>(x), y), true);
    const std::span<const uint8_t> eight = colours.subspan(x, std::min<size_t>(8, colours.size() - x));
    uint8_t mask = 0x80;
    for (const uint8_t value : eight) {
      b = static_cast<uint8_t>(DitherLit(value) ? b | mask : b & ~mask);
      mask = static_cast<uint8_t>(mask >> 1);
    }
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
