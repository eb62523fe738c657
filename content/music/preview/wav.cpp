/*
 * Lays out a 44-byte RIFF header field by field, low byte first, and appends the samples
 * unchanged.
 */
#include "content/music/preview/wav.h"

#include <string_view>

namespace kv9::music {

namespace {

void put(std::vector<uint8_t>& out, std::string_view tag) { out.insert(out.end(), tag.begin(), tag.end()); }

void put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

void put16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(static_cast<uint8_t>(v & 0xFF));
  out.push_back(static_cast<uint8_t>(v >> 8));
}

}  // namespace

std::vector<uint8_t> wavFile(std::span<const uint8_t> samples, int rate) {
  std::vector<uint8_t> out;
  const auto dataSize = static_cast<uint32_t>(samples.size());
  put(out, "RIFF");
  // This size leaves out the 8 bytes of the RIFF tag and the size itself, so 44 becomes 36. Three
  // samples give 36 + 3 + 1 = 40.
  put32(out, 36 + dataSize + (dataSize & 1));
  put(out, "WAVE");
  put(out, "fmt ");
  put32(out, 16);
  put16(out, 1);  // PCM
  put16(out, 1);  // mono
  put32(out, static_cast<uint32_t>(rate));
  put32(out, static_cast<uint32_t>(rate));  // bytes per second
  put16(out, 1);  // block align
  put16(out, 8);  // bits per sample
  put(out, "data");
  put32(out, dataSize);
  out.insert(out.end(), samples.begin(), samples.end());
  // Chunks are padded to even length, but dataSize doesn't count the pad. 0x80 is unsigned 8-bit
  // silence.
  if (dataSize & 1) out.push_back(0x80);
  return out;
}

}  // namespace kv9::music
