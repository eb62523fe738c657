#pragma once
// PCX files: version 5, run-length encoded, either 16 colours in four bit
// planes or 256 colours in one byte per pixel with the palette after the data.

#include <cstdint>
#include <span>
#include <stdexcept>
#include <vector>

#include "content/pictures/canvas.h"
#include "platform/formats/pcx_header.h"

namespace kv9::pictures {

struct PcxError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

inline constexpr int kPcxHeaderSize = static_cast<int>(formats::kPcxHeaderSize);
using formats::kPcxPaletteMarker;
using formats::PcxHeader;

// Encodes the canvas line by line, top line first. A 16-colour canvas becomes
// 4 planes × 1 bit, a 256-colour canvas 1 plane × 8 bits plus palette block.
std::vector<uint8_t> encodePcx(const Canvas& image, int hdpi = 75, int vdpi = 75);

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
