/*
 * Builds small ILBM and GIF files in memory for the picture tests. For ILBM, a pixel function is
 * split into bitplane rows, the rows are packed as ByteRun1 or plain literal runs, and the result
 * is wrapped in tagged chunks inside a FORM. For GIF, the pixels become an LZW stream that never
 * uses its dictionary, which is cut into sub-blocks and placed after the header, tables and extra
 * blocks. The functions share no state, and they write sizes and pixels as given without checking
 * that they fit together.
 */
#include "intro/pictures/tests/picture_fixtures.h"

#include <algorithm>
#include <array>

#include "intro/pictures/iff_decode.h"
#include "platform/formats/gif_format.h"
#include "platform/formats/ilbm_format.h"

namespace kv9::intro::pictures::testing {
namespace {

void AppendBigEndian32(Bytes& out, size_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

void AppendWord(Bytes& out, uint16_t value) {
  // GIF words are little-endian, unlike the ILBM sizes: 320 is written as 40 01.
  out.push_back(static_cast<uint8_t>(value & 0xFF));
  out.push_back(static_cast<uint8_t>(value >> 8));
}

// 2^(n+1) entries as the n of a table's size field.
uint8_t SizeBits(const Bytes& table) {
  // An entry takes three bytes, so n stands for 6 << n bytes: 12 bytes give 1 and 768 give 7. A
  // size in between rounds up, and the field then claims more entries than the table has. More
  // than 256 entries would not fit the three-bit field.
  uint8_t n = 0;
  while ((size_t{6} << n) < table.size()) ++n;
  return n;
}

}  // namespace

Bytes IffFile(const std::vector<IffChunk>& chunks) {
  Bytes inner{'I', 'L', 'B', 'M'};
  for (const IffChunk& chunk : chunks) {
    inner.insert(inner.end(), chunk.tag.begin(), chunk.tag.end());
    AppendBigEndian32(inner, chunk.data.size());
    inner.insert(inner.end(), chunk.data.begin(), chunk.data.end());
    // The pad byte is not counted in the chunk's own size, written above, but it does count in the
    // FORM size, which is taken from the finished contents.
    if (chunk.pad && chunk.data.size() % 2 == 1) inner.push_back(0);
  }
  Bytes file{'F', 'O', 'R', 'M'};
  AppendBigEndian32(file, inner.size());
  file.insert(file.end(), inner.begin(), inner.end());
  return file;
}

Bytes CmapData(const std::function<std::array<uint8_t, 3>(size_t)>& colourOf) {
  Bytes data;
  for (size_t i = 0; i < 256; ++i) {
    const std::array<uint8_t, 3> rgb = colourOf(i);
    data.insert(data.end(), rgb.begin(), rgb.end());
  }
  return data;
}

std::vector<Bytes> PlaneRows(const PixelFunction& pixel, size_t y) {
  // Plane p collects bit p of every pixel, with the leftmost pixel in the top bit of a byte. A
  // pixel of value 5 at x = 10 sets 0x20 in byte 1 of planes 0 and 2.
  std::vector<Bytes> planes(kIffPlanes, Bytes(kIffPlaneRowBytes, 0));
  for (size_t x = 0; x < kIffWidth; ++x)
    for (size_t p = 0; p < kIffPlanes; ++p)
      if ((pixel(x, y) >> p) & 1) planes[p][x / 8] = static_cast<uint8_t>(planes[p][x / 8] | (0x80 >> (x % 8)));
  return planes;
}

Bytes LiteralRun(std::span<const uint8_t> row) {
  // A control byte n announces n + 1 literal bytes, so a 40-byte row starts with 39. The row must
  // have 1 to 128 bytes; outside that range the byte would no longer mean a literal run.
  Bytes out{static_cast<uint8_t>(row.size() - 1)};
  out.insert(out.end(), row.begin(), row.end());
  return out;
}

Bytes ByteRun1(std::span<const uint8_t> row) { return formats::packByteRun1(row); }

Bytes CompressedBody(const PixelFunction& pixel) {
  Bytes body;
  for (size_t y = 0; y < 200; ++y)
    for (const Bytes& plane : PlaneRows(pixel, y)) {
      const Bytes packed = ByteRun1(plane);
      body.insert(body.end(), packed.begin(), packed.end());
    }
  return body;
}

// Every plane row takes the same number of bytes here, 41 for a 40-byte row, so a test can cut the
// file at an exact image row. CompressedBody gives no such fixed size.
Bytes LiteralBody(const PixelFunction& pixel, size_t rows) {
  Bytes body;
  for (size_t y = 0; y < rows; ++y)
    for (const Bytes& plane : PlaneRows(pixel, y)) {
      const Bytes run = LiteralRun(plane);
      body.insert(body.end(), run.begin(), run.end());
    }
  return body;
}

Bytes IffPicture(const PixelFunction& pixel, const std::function<std::array<uint8_t, 3>(size_t)>& colourOf) {
  // The BMHD is all zeros and states neither size nor plane count, so a decoder has to bring these
  // itself.
  return IffFile({{"BMHD", Bytes(20, 0)}, {"CMAP", CmapData(colourOf)}, {"BODY", CompressedBody(pixel)}});
}

Bytes LiteralLzw(std::span<const uint8_t> pixels, unsigned minimumCodeSize) {
  // The end code is clear + 1. The minimum code size must be at least 2, since 1 would make
  // perClear zero and the modulo below invalid, and each pixel must be less than clear.
  const unsigned clear = 1u << minimumCodeSize;
  const unsigned codeSize = minimumCodeSize + 1;
  // After a clear code the decoder adds an entry for every code but the
  // first; clear − 2 codes keep the table below the next code size.
  const size_t perClear = clear - 2;
  formats::GifCodeWriter out;
  for (size_t i = 0; i < pixels.size(); ++i) {
    // With a minimum code size of 8 a clear goes out before pixels 0, 254, 508 and so on. The 253
    // entries added in between end at 510, so codes stay 9 bits wide.
    if (i % perClear == 0) out.put(clear, codeSize);
    out.put(pixels[i], codeSize);
  }
  out.put(clear + 1, codeSize);
  return out.finish();
}

Bytes SubBlocks(std::span<const uint8_t> data) { return formats::gifSubBlocks(data); }

Bytes Extension(uint8_t label, std::span<const uint8_t> data) {
  Bytes out{formats::kGifExtensionIntroducer, label};
  const Bytes blocks = SubBlocks(data);
  out.insert(out.end(), blocks.begin(), blocks.end());
  return out;
}

Bytes GifFile(const GifImage& image) {
  Bytes file{'G', 'I', 'F', '8', '9', 'a'};
  AppendWord(file, image.width);
  AppendWord(file, image.height);
  // 0xF0 marks a global table and the full colour resolution; 256 entries make it 0xF7.
  file.push_back(image.globalTable.empty() ? uint8_t{0} : static_cast<uint8_t>(0xF0 | SizeBits(image.globalTable)));
  file.push_back(0);  // background colour
  file.push_back(0);  // aspect ratio
  file.insert(file.end(), image.globalTable.begin(), image.globalTable.end());
  file.insert(file.end(), image.blocks.begin(), image.blocks.end());

  file.push_back(formats::kGifImageSeparator);
  AppendWord(file, 0);
  AppendWord(file, 0);
  AppendWord(file, image.width);
  AppendWord(file, image.height);
  // This sets only the flag. The pixels are written in the order given, so the caller must supply
  // the rows of an interlaced image in interlaced order.
  uint8_t flags = image.interlaced ? 0x40 : 0;
  if (!image.localTable.empty()) flags = static_cast<uint8_t>(flags | 0x80 | SizeBits(image.localTable));
  file.push_back(flags);
  file.insert(file.end(), image.localTable.begin(), image.localTable.end());
  file.push_back(static_cast<uint8_t>(image.minimumCodeSize));
  const Bytes data = SubBlocks(LiteralLzw(image.pixels, image.minimumCodeSize));
  file.insert(file.end(), data.begin(), data.end());
  file.push_back(formats::kGifTrailer);
  return file;
}

Bytes RampTable(size_t entries) {
  Bytes table;
  for (size_t i = 0; i < entries; ++i) {
    table.push_back(static_cast<uint8_t>(i));
    table.push_back(static_cast<uint8_t>(255 - i));
    // Wraps at 256: entry 100 is 100, 155, 44.
    table.push_back(static_cast<uint8_t>(3 * i));
  }
  return table;
}

}  // namespace kv9::intro::pictures::testing
