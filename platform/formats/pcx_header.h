#pragma once
// The 128-byte header of a PCX picture file and its run-length packets, as the reader's loaders read it
// and the content tools write it. Words are little-endian; a 256-colour file
// ends in a palette block (marker 0Ch, then 256 × red, green, blue).

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace kv9::formats {

inline constexpr size_t kPcxHeaderSize = 128;
inline constexpr uint8_t kPcxPaletteMarker = 0x0C;
inline constexpr size_t kPcxPaletteBytes = 768;                      // after the marker
inline constexpr size_t kPcxPaletteBlock = 1 + kPcxPaletteBytes;     // at the end of the file

// Where the fields lie (the PCX standard's names).
namespace pcx_field {
inline constexpr uint16_t kManufacturer = 0;
inline constexpr uint16_t kVersion = 1;
inline constexpr uint16_t kEncoding = 2;
inline constexpr uint16_t kBitsPerPixel = 3;
inline constexpr uint16_t kXmin = 4;
inline constexpr uint16_t kYmin = 6;
inline constexpr uint16_t kXmax = 8;
inline constexpr uint16_t kYmax = 10;
inline constexpr uint16_t kHdpi = 12;
inline constexpr uint16_t kVdpi = 14;
inline constexpr uint16_t kColormap = 16;  // 16 × red, green, blue
inline constexpr uint16_t kReserved = 64;
inline constexpr uint16_t kNPlanes = 65;
inline constexpr uint16_t kBytesPerLine = 66;
inline constexpr uint16_t kPaletteInfo = 68;
}  // namespace pcx_field

struct PcxHeader {
  uint8_t manufacturer = 0;  // 10
  uint8_t version = 0;       // 5: with a palette
  uint8_t encoding = 0;      // 1: run-length
  uint8_t bitsPerPixel = 0;  // per plane
  uint16_t xmin = 0, ymin = 0, xmax = 0, ymax = 0;  // inclusive
  uint16_t hdpi = 0, vdpi = 0;
  std::array<uint8_t, 48> colormap{};  // the 16-colour palette, 8 bits a component
  uint8_t reserved = 0;
  uint8_t nplanes = 0;
  uint16_t bytesPerLine = 0;  // of one plane
  uint16_t paletteInfo = 0;   // 1: colour

  int width() const { return int{xmax} - int{xmin} + 1; }
  int height() const { return int{ymax} - int{ymin} + 1; }
};

// Appends one plane line (or any segment) run-length encoded: runs of up to
// 63 equal bytes, and single bytes of C0h and above, as a count byte (C0h +
// count) and the value; other single bytes as themselves. Runs end with the
// segment.
void appendPcxRuns(std::span<const uint8_t> segment, std::vector<uint8_t>& out);

PcxHeader decodePcxHeader(std::span<const uint8_t, kPcxHeaderSize> bytes);
// Every field; the bytes after the palette information become zeros.
void encodePcxHeader(const PcxHeader& header, std::span<uint8_t, kPcxHeaderSize> bytes);

}  // namespace kv9::formats
