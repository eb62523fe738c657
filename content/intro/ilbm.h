#pragma once
// IFF ILBM pictures for the intro: 320×200, 256 colours in 8 bitplanes, rows
// interleaved plane 0 to plane 7, each 40-byte plane row packed with
// ByteRun1. Every chunk starts at an even offset, as the intro finds its
// tags only there.

#include <cstdint>
#include <span>
#include <stdexcept>
#include <vector>

#include "content/pictures/canvas.h"
#include "content/pictures/placement.h"
#include "platform/formats/ilbm_format.h"

namespace kv9::content::intro {

struct IlbmError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The intro's loader shows image row r on screen row r + 1 (rows 0-198).
inline constexpr pictures::Placement kIntroIlbmLoader{1, 199};
// The loader reads the file whole into one buffer of less than 64 KiB.
inline constexpr size_t kIlbmSizeLimit = 65536;

// FORM ILBM with BMHD, CMAP (256 entries) and BODY; the image must be
// 320×200 with 256 colours. Throws IlbmError when the file would reach 64 KiB.
std::vector<uint8_t> encodeIlbm(const pictures::Canvas& image);

// ByteRun1 of one row, as the format describes it.
using formats::packByteRun1;

// The image as the intro reads it: the five tags looked up at even offsets
// from the start, 320×200 and 8 planes assumed, the palette's 8-bit
// components kept. Throws IlbmError when a tag is missing or the body ends
// early.
pictures::Canvas decodeIlbm(std::span<const uint8_t> file);

// The offset of the first occurrence of `tag` at an even offset, the way the
// intro searches (or the file size when there is none).
size_t findIlbmTag(std::span<const uint8_t> file, const char (&tag)[5]);

}  // namespace kv9::content::intro
