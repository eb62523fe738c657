#pragma once
// The intro's reading of an IFF ILBM picture, over the file's bytes: the
// five chunks found by their tags at even offsets, the 256-colour CMAP, and
// a BODY of 320×200 pixels in 8 interleaved bitplanes of 40 bytes per row,
// ByteRun1-compressed. Whatever the chunk data say, nothing is read past the
// file: bytes beyond its end read as 0.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/formats/ilbm_format.h"

namespace kv9::intro::pictures {

inline constexpr size_t kIffWidth = formats::kIlbmWidth;
inline constexpr size_t kIffPlanes = formats::kIlbmPlanes;
inline constexpr size_t kIffPlaneRowBytes = formats::kIlbmPlaneRowBytes;
// Screen rows 1-199 get image rows 0-198: row 0 is never written, the
// image's last row never shown.
inline constexpr size_t kIffScreenRows = 199;

// Bytes of the file, then zeros for ever: a truncated chunk reads as zeros.
class IffBytes {
 public:
  explicit IffBytes(std::span<const uint8_t> file) : file_(file) {}
  uint8_t at(size_t offset) const { return offset < file_.size() ? file_[offset] : uint8_t{0}; }
  size_t size() const { return file_.size(); }

 private:
  std::span<const uint8_t> file_;
};

// The data start (after tag and length) of the first `tag` at an even
// offset, searched from the start of the file.
std::optional<size_t> FindTag(const IffBytes& file, std::string_view tag);

// Reads the body from a position onwards, one byte at a time.
class BodyReader {
 public:
  BodyReader(const IffBytes& file, size_t position) : file_(file), position_(position) {}
  uint8_t next() { return file_.at(position_++); }
  size_t position() const { return position_; }

 private:
  const IffBytes& file_;
  size_t position_;
};

// One plane row: ByteRun1 control bytes until 40 bytes are produced (a run
// past the row end is read whole, its extra bytes dropped), or a plain copy.
void DecodePlaneRow(BodyReader& body, bool compressed, std::span<uint8_t, kIffPlaneRowBytes> row);

struct IffPicture {
  bool complete = false;                // all five tags found: rows and palette are the picture's
  std::array<uint8_t, 768> palette{};   // red, green, blue per entry, 6-bit DAC values
  std::vector<uint8_t> screenRows;      // screen rows 1-199, 320 colour indices each (when complete)
};

IffPicture DecodeIff(std::span<const uint8_t> file);

}  // namespace kv9::intro::pictures
