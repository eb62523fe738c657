#pragma once
// The intro's reading of a GIF picture, over the file's bytes, into the four
// plane buffers of one unchained page: the signature, the colour tables in
// the sizes the file gives, extensions skipped sub-block by sub-block, and
// the first image, de-interlaced when its flags say so, decoded with its own
// minimum code size. An image of another width than 320 keeps its own row
// length from the top left; what lies right of column 319 or below row 199
// is cut off.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace kv9::intro::pictures {

inline constexpr size_t kPageWidth = 320;
inline constexpr size_t kPageRows = 200;
inline constexpr size_t kPlaneRowBytes = kPageWidth / 4;
inline constexpr size_t kPlaneBytes = kPlaneRowBytes * kPageRows;  // 16000: one page of one plane
inline constexpr size_t kGifWorkBytes = 4 * kPlaneBytes;           // 64000

using DacTable = std::array<uint8_t, 768>;  // red, green, blue per entry, 6-bit DAC values

struct GifPicture {
  // The colours of the image: its local table if it has one, else the
  // global one; entries past the table's size are black. None when the
  // file has no colour table at all.
  std::optional<DacTable> palette;
  size_t rows = 0;  // page rows the image covers, 1-200
};

// The file line `line` (0-based, in the order the data give them) of an
// interlaced image of `height` rows is image row InterlacedRow(line, height).
size_t InterlacedRow(size_t line, size_t height);

// Decodes the first image of `file` into `planes`: pixel (x, y) into plane
// buffer x mod 4 (plane p from p × 16000) at y × 80 + x div 4. Pixels the
// data do not reach are left as they were. nullopt when the file holds no
// picture that can be shown (no GIF signature, truncated before the image's
// data, no image, an empty image, a minimum code size outside 2-8); then
// `planes` is unchanged.
std::optional<GifPicture> DecodeGif(std::span<const uint8_t> file, std::span<uint8_t, kGifWorkBytes> planes);

}  // namespace kv9::intro::pictures
