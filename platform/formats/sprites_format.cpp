/*
 * Writes sprite records and moves pixels between row order and the four-block planar layout. Both
 * converters walk block, then row, then every fourth column, so each undoes the other.
 * planarBlockStart sums the sizes of the blocks before it and so finds where that walk enters a
 * block.
 */
#include "platform/formats/sprites_format.h"

#include <array>

namespace kv9::formats {

void appendSpriteRecord(std::vector<uint8_t>& out, const SizeHeader& header, std::span<const uint8_t> planar) {
  std::array<uint8_t, kSizeHeaderBytes> bytes{};
  encodeSizeHeader(header, bytes);
  out.insert(out.end(), bytes.begin(), bytes.end());
  out.insert(out.end(), planar.begin(), planar.end());
}

// Adding 3 rounds up: width 5 gives (5 + 3) / 4 = 2 bytes for block 0, columns 0 and 4.
size_t planarBlockRow(uint16_t width, int block) { return width > block ? (width - block + 3u) / 4u : 0; }

size_t planarBlockStart(uint16_t width, uint16_t height, int block) {
  size_t start = 0;
  for (int b = 0; b < block; ++b) start += planarBlockRow(width, b) * height;
  return start;
}

// `rows` must hold at least width × height bytes, since it is read by index.
std::vector<uint8_t> planarFromRows(uint16_t width, uint16_t height, std::span<const uint8_t> rows) {
  std::vector<uint8_t> planar;
  planar.reserve(size_t{width} * height);
  for (int b = 0; b < kPlanarBlocks; ++b)
    for (size_t y = 0; y < height; ++y)
      for (size_t x = static_cast<size_t>(b); x < width; x += kPlanarBlocks) planar.push_back(rows[y * width + x]);
  return planar;
}

std::vector<uint8_t> rowsFromPlanar(uint16_t width, uint16_t height, std::span<const uint8_t> planar) {
  std::vector<uint8_t> rows(size_t{width} * height);
  size_t at = 0;
  for (int b = 0; b < kPlanarBlocks; ++b)
    for (size_t y = 0; y < height; ++y)
      for (size_t x = static_cast<size_t>(b); x < width; x += kPlanarBlocks) rows[y * width + x] = planar[at++];
  return rows;
}

}  // namespace kv9::formats
