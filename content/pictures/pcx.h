#pragma once
// PCX files: version 5, run-length encoded, either 16 colours in four bit
// planes or 256 colours in one byte per pixel with the palette after the data.

#include <cstdint>
#include <span>
#include <stdexcept>
#include <vector>

#include "content/pictures/canvas.h"

namespace kv9::pictures {

struct PcxError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

inline constexpr int kPcxHeaderSize = 128;
inline constexpr uint8_t kPcxPaletteMarker = 0x0C;

// Encodes the canvas line by line, top line first. A 16-colour canvas becomes
// 4 planes × 1 bit, a 256-colour canvas 1 plane × 8 bits plus palette block.
std::vector<uint8_t> encodePcx(const Canvas& image, int hdpi = 75, int vdpi = 75);

struct PcxHeader {
  int manufacturer = 0, version = 0, encoding = 0, bitsPerPixel = 0;
  int xmin = 0, ymin = 0, xmax = 0, ymax = 0, hdpi = 0, vdpi = 0;
  int reserved = 0, planes = 0, bytesPerLine = 0, paletteInfo = 0;
  int width() const { return xmax - xmin + 1; }
  int height() const { return ymax - ymin + 1; }
};

// Reads the 128-byte header; throws PcxError when the file is shorter.
PcxHeader readPcxHeader(std::span<const uint8_t> file);

struct PcxPicture {
  PcxHeader header;
  Canvas image;
  size_t dataEnd = 0;  // file offset just past the last run-length byte decoded
};

// Decodes `lines` scan lines (all when negative); throws PcxError for a
// layout other than the two above or when the data runs out early.
PcxPicture decodePcx(std::span<const uint8_t> file, int lines = -1);

}  // namespace kv9::pictures
