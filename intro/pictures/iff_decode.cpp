#include "intro/pictures/iff_decode.h"

namespace kv9::intro::pictures {

std::optional<size_t> FindTag(const IffBytes& file, std::string_view tag) {
  // Only even offsets are compared: chunks of an IFF file start at even
  // offsets, and the loader never looks anywhere else.
  for (size_t p = 0; p <= file.size(); p += 2) {
    bool match = true;
    for (size_t i = 0; i < formats::kIffTagBytes && match; ++i) match = file.at(p + i) == static_cast<uint8_t>(tag[i]);
    if (match) return p + formats::kIffChunkHeader;  // after the tag and the 32-bit chunk length
  }
  return std::nullopt;
}

void DecodePlaneRow(BodyReader& body, bool compressed, std::span<uint8_t, kIffPlaneRowBytes> row) {
  if (!compressed) {
    for (uint8_t& b : row) b = body.next();
    return;
  }
  formats::unpackByteRun1([&body] { return body.next(); }, row);
}

IffPicture DecodeIff(std::span<const uint8_t> bytes) {
  const IffBytes file(bytes);
  IffPicture picture;

  const std::optional<size_t> form = FindTag(file, formats::kIffForm);
  const std::optional<size_t> ilbm = FindTag(file, formats::kIlbmType);
  const std::optional<size_t> bmhd = FindTag(file, formats::kIlbmHeader);
  const std::optional<size_t> cmap = FindTag(file, formats::kIlbmPalette);
  const std::optional<size_t> body = FindTag(file, formats::kIlbmBody);

  // The header's contents are not read: a BMHD means 320×200, compressed.
  const bool compressed = bmhd.has_value();

  if (cmap)
    for (size_t i = 0; i < picture.palette.size(); ++i) picture.palette[i] = file.at(*cmap + i) >> 2;

  if (!(form && ilbm && bmhd && cmap && body)) return picture;
  picture.complete = true;

  picture.screenRows.assign(kIffScreenRows * kIffWidth, 0);
  BodyReader reader(file, *body);
  std::array<uint8_t, kIffPlaneRowBytes> planeRow{};
  for (size_t y = 0; y < kIffScreenRows; ++y) {
    const std::span<uint8_t> pixels(picture.screenRows.data() + y * kIffWidth, kIffWidth);
    for (size_t plane = 0; plane < kIffPlanes; ++plane) {
      // Past the end of the file the body reads as zeros, so every plane
      // row left is empty and sets no bit: the picture is complete as it
      // stands (a short file would otherwise decode 64 000 zero pixels).
      if (reader.position() >= file.size()) return picture;
      DecodePlaneRow(reader, compressed, planeRow);
      // Bit 7 of a row's first byte is its leftmost pixel. A byte without
      // set bits adds nothing (most of a cut file's rows).
      const auto planeBit = static_cast<uint8_t>(1u << plane);
      for (size_t byte = 0; byte < kIffPlaneRowBytes; ++byte) {
        const uint8_t bits = planeRow[byte];
        if (bits == 0) continue;
        for (size_t i = 0; i < 8; ++i) {
          if (bits & (0x80u >> i)) pixels[byte * 8 + i] = static_cast<uint8_t>(pixels[byte * 8 + i] | planeBit);
        }
      }
    }
  }
  return picture;
}

}  // namespace kv9::intro::pictures
