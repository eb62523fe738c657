// The GIF loader's reading of the file on its own, at the speed of the
// decoder (the gif_picture target runs the whole loader on the machine). A
// file without a picture leaves the planes as they were; a picture covers
// 1-200 rows.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "intro/pictures/gif_decode.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kv9::intro::pictures;
  static std::array<uint8_t, kGifWorkBytes> planes;
  planes.fill(0xAA);
  const auto picture = DecodeGif(std::span<const uint8_t>(data, size), planes);
  if (!picture) {
    for (const uint8_t b : planes)
      if (b != 0xAA) std::abort();
  } else if (picture->rows < 1 || picture->rows > kPageRows) {
    std::abort();
  }
  return 0;
}
