/*
 * Builds the picture file in memory, the encoded size header first and the pixels unchanged behind
 * it.
 */
#include "platform/formats/block_file_format.h"

#include <algorithm>

namespace kv9::formats {

std::vector<uint8_t> encodeBlockFile(const SizeHeader& header, std::span<const uint8_t> pixels) {
  // Sized by the pixels given, not by the header.
  std::vector<uint8_t> out(kSizeHeaderBytes + pixels.size());
  encodeSizeHeader(header, std::span(out).first<kSizeHeaderBytes>());
  std::copy(pixels.begin(), pixels.end(), out.begin() + kSizeHeaderBytes);
  return out;
}

}  // namespace kv9::formats
