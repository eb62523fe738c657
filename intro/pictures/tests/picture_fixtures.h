#pragma once
// Small picture files for the loaders' tests and fuzz seeds, written byte by
// byte so that a test can put exactly the fault it is about into them: IFF
// chunks with or without their pad byte, plane rows as ByteRun1 literals,
// GIF blocks and LZW data made only of literal codes.

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace kv9::intro::pictures::testing {

using Bytes = std::vector<uint8_t>;
using PixelFunction = std::function<uint8_t(size_t x, size_t y)>;

// --- IFF ILBM ----------------------------------------------------------------
struct IffChunk {
  std::string tag;
  Bytes data;
  bool pad = true;  // an odd-length chunk gets its pad byte
};

// "FORM", its length, "ILBM", then the chunks (big-endian lengths).
Bytes IffFile(const std::vector<IffChunk>& chunks);
// A 256-entry CMAP's data, colour i being colourOf(i) as red, green, blue.
Bytes CmapData(const std::function<std::array<uint8_t, 3>(size_t)>& colourOf);
// The eight 40-byte plane rows of one 320-pixel row.
std::vector<Bytes> PlaneRows(const PixelFunction& pixel, size_t y);
// A plane row as ByteRun1: one literal run of 40 bytes.
Bytes LiteralRun(std::span<const uint8_t> row);
// A plane row as ByteRun1, packed as the content tools pack it.
Bytes ByteRun1(std::span<const uint8_t> row);
// `rows` image rows, every plane row one literal run.
Bytes LiteralBody(const PixelFunction& pixel, size_t rows = 200);
// 200 image rows, every plane row run-length encoded.
Bytes CompressedBody(const PixelFunction& pixel);
// A complete picture: BMHD, CMAP and a compressed BODY (under 64 KiB for
// pictures with some runs in them).
Bytes IffPicture(const PixelFunction& pixel, const std::function<std::array<uint8_t, 3>(size_t)>& colourOf);

// --- GIF ---------------------------------------------------------------------
// LZW data of literal codes only, a clear code first and again whenever the
// table would make the codes one bit longer; ends with the end code.
Bytes LiteralLzw(std::span<const uint8_t> pixels, unsigned minimumCodeSize);
// Bytes cut into data sub-blocks of at most 255 bytes, with the terminator.
Bytes SubBlocks(std::span<const uint8_t> data);
// An extension block: introducer, label, sub-blocks.
Bytes Extension(uint8_t label, std::span<const uint8_t> data);

struct GifImage {
  Bytes globalTable;  // RGB bytes, 3 × 2^n entries; empty: none
  Bytes blocks;       // extension blocks before the image
  uint16_t width = 320, height = 200;
  bool interlaced = false;
  Bytes localTable;   // as globalTable
  unsigned minimumCodeSize = 8;
  Bytes pixels;       // in the order the file stores them
};

Bytes GifFile(const GifImage& image);
// A colour table of `entries` entries, entry i being (i, 255 − i, 3i).
Bytes RampTable(size_t entries);

}  // namespace kv9::intro::pictures::testing
