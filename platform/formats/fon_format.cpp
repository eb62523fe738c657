/*
 * Converts the font file to row masks and back, both directions sharing fonMaskAt for the offsets.
 */
#include "platform/formats/fon_format.h"

#include "platform/formats/little_endian.h"

namespace kv9::formats {

FonMasks decodeFon(std::span<const uint8_t, kFonFileSize> bytes) {
  FonMasks masks{};
  // Glyph 1, row 2 is the word at 40 + 4 = 44.
  for (size_t g = 0; g < kFonGlyphs; ++g)
    for (size_t r = 0; r < kFonRows; ++r) masks[g][r] = littleEndianWord(bytes, fonMaskAt(g, r));
  return masks;
}

void encodeFon(const FonMasks& masks, std::span<uint8_t, kFonFileSize> bytes) {
  for (size_t g = 0; g < kFonGlyphs; ++g)
    for (size_t r = 0; r < kFonRows; ++r) putLittleEndianWord(bytes, fonMaskAt(g, r), masks[g][r]);
}

}  // namespace kv9::formats
