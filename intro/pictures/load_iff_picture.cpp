// LoadIffPicture: the file read whole into a heap buffer, the screen dark
// while it loads, then the picture's rows and colours.

#include <string>

#include "intro/pictures/heap_buffer.h"
#include "intro/pictures/iff_decode.h"
#include "intro/pictures/pictures.h"
#include "intro/video/dac.h"
#include "intro/video/video_memory.h"
#include "platform/rtl/byte_file.h"
#include "platform/rtl/run_error.h"

namespace kv9::intro::pictures {

namespace {
// The buffer holds the file and 30 bytes more, as the loader always had it.
constexpr uint32_t kBufferExtra = 30;
}  // namespace

void LoadIffPicture(const rtl::String& name, bool showPixels, bool setPalette) {
  rtl::ByteFile file;
  file.assign(name.view());
  file.reset();
  const uint32_t size = file.fileSize();
  // The buffer is one heap block of at most 64 KiB: a larger file cannot be
  // read into it, and is refused like a file that cannot be read.
  if (size >= kIffFileLimit) rtl::runError(rtl::kDiskReadError, "BlockRead " + std::string(name.view()));

  for (int i = 0; i < 256; ++i) video::WriteDacAtRetrace(static_cast<uint8_t>(i), 0, 0, 0);

  const HeapBuffer buffer(size + kBufferExtra);
  file.blockReadExact(buffer.bytes().first(size));
  file.close();

  const IffPicture picture = DecodeIff(buffer.bytes().first(size));
  if (!picture.complete) return;
  if (showPixels)
    for (size_t y = 1; y <= kIffScreenRows; ++y)
      video::CopyToVideo(static_cast<uint16_t>(y * kIffWidth),
                         std::span(picture.screenRows).subspan((y - 1) * kIffWidth, kIffWidth));
  if (setPalette)
    for (size_t i = 0; i < 256; ++i)
      video::WriteDac(static_cast<uint8_t>(i), picture.palette[3 * i], picture.palette[3 * i + 1],
                      picture.palette[3 * i + 2]);
}

}  // namespace kv9::intro::pictures
