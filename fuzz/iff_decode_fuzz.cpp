// The ILBM loader's reading of the file on its own, at the speed of the
// decoder: the machine-bound part of the loader (256 colours blanked one
// per vertical retrace, some 26 frames of machine time per file) is the
// same for every input and runs in the iff_picture target. A complete
// picture has all its screen rows.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "intro/pictures/iff_decode.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kv9::intro::pictures;
  const IffPicture picture = DecodeIff(std::span<const uint8_t>(data, size));
  if (picture.complete && picture.screenRows.size() != kIffScreenRows * kIffWidth) std::abort();
  return 0;
}
