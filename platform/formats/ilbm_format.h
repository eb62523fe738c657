#pragma once
// The IFF ILBM picture as the intro reads it and the content tools write it:
// a FORM of type ILBM holding BMHD, CMAP and BODY chunks (tag, big-endian
// 32-bit length, data, a pad byte after odd-sized data, so every chunk
// starts at an even offset), 320×200 in 8 bitplanes whose 40-byte plane rows
// are interleaved plane 0 to plane 7 per image row, each packed with
// ByteRun1.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace kv9::formats {

inline constexpr char kIffForm[] = "FORM", kIlbmType[] = "ILBM", kIlbmHeader[] = "BMHD",
                      kIlbmPalette[] = "CMAP", kIlbmBody[] = "BODY";
inline constexpr size_t kIffTagBytes = 4;
inline constexpr size_t kIffChunkHeader = 8;  // tag and 32-bit length before a chunk's data

inline constexpr size_t kIlbmWidth = 320, kIlbmHeight = 200, kIlbmPlanes = 8;
inline constexpr size_t kIlbmPlaneRowBytes = kIlbmWidth / 8;
inline constexpr size_t kIlbmPaletteBytes = 768;  // 256 × red, green, blue, 8 bits each

// The 20-byte BMHD: where its fields lie (big-endian words).
namespace bmhd_field {
inline constexpr size_t kWidth = 0;
inline constexpr size_t kHeight = 2;
inline constexpr size_t kXOrigin = 4;
inline constexpr size_t kYOrigin = 6;
inline constexpr size_t kPlanes = 8;
inline constexpr size_t kMasking = 9;
inline constexpr size_t kCompression = 10;
inline constexpr size_t kPad = 11;
inline constexpr size_t kTransparentColour = 12;
inline constexpr size_t kXAspect = 14;
inline constexpr size_t kYAspect = 15;
inline constexpr size_t kPageWidth = 16;
inline constexpr size_t kPageHeight = 18;
}  // namespace bmhd_field
inline constexpr size_t kBmhdSize = 20;
inline constexpr uint8_t kIlbmNoMask = 0, kIlbmByteRun1 = 1;

// ByteRun1 control bytes, read as signed: n = 0-127 copies the next n + 1
// bytes; n = −1 to −127 repeats the next byte 1 − n times; −128 does nothing.
inline constexpr int kByteRun1Nop = -128;
inline constexpr size_t kByteRun1MaxRun = 128;

// One row packed: repeats for three or more equal bytes (and for a pair that
// ends the row), literal runs between them, no run longer than 128 bytes.
std::vector<uint8_t> packByteRun1(std::span<const uint8_t> row);

// One row unpacked from the bytes `next()` returns, control byte by control
// byte until the row is full; a run reaching past the row's end is read
// whole and its extra bytes are dropped.
template <class NextByte>
void unpackByteRun1(NextByte&& next, std::span<uint8_t> row) {
  size_t produced = 0;
  const auto put = [&](uint8_t value) {
    if (produced < row.size()) row[produced] = value;
    ++produced;
  };
  while (produced < row.size()) {
    const int n = static_cast<int8_t>(next());
    if (n >= 0) {
      for (int i = 0; i <= n; ++i) put(next());
    } else if (n != kByteRun1Nop) {
      const uint8_t value = next();
      for (int i = 0; i < 1 - n; ++i) put(value);
    }
  }
}

}  // namespace kv9::formats
