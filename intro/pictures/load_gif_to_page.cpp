// LoadGifToPage: the file from fileOffset on, decoded into a heap work
// buffer sorted by plane, then each plane into the page with one map-mask
// setting and one block move.

#include <algorithm>
#include <optional>
#include <vector>

#include "intro/pictures/gif_decode.h"
#include "intro/pictures/heap_buffer.h"
#include "intro/pictures/pictures.h"
#include "intro/video/dac.h"
#include "intro/video/vga_ports.h"
#include "intro/video/video_memory.h"
#include "platform/rtl/byte_file.h"

namespace kv9::intro::pictures {
namespace {

// More than any 320×200 picture needs; the rest of a larger file reads as
// if the file were cut there.
constexpr uint32_t kGifReadLimit = 256 * 1024;

// The file's bytes from `offset` on; none when it cannot be opened or holds
// nothing there. Failures are the caller's to handle, not error stops.
std::optional<std::vector<uint8_t>> ReadFrom(const rtl::ShortString<15>& name, uint32_t offset) {
  rtl::ByteFile file;
  file.assign(name.view());
  file.checks(rtl::IoCheck::Report);
  if (file.reset() != 0) return std::nullopt;
  const uint32_t size = file.fileSize();
  if (file.ioResult() != 0 || offset >= size || file.seek(offset) != 0) return std::nullopt;
  std::vector<uint8_t> bytes(std::min(size - offset, kGifReadLimit));
  bytes.resize(file.blockRead(bytes));
  file.close();
  return bytes;
}

void SelectPlanes(uint8_t mask) { video::WriteIndexed(video::kSequencer, video::kSeqMapMask, mask); }

}  // namespace

void LoadGifToPage(const rtl::ShortString<15>& name, uint32_t fileOffset, uint16_t videoOffset) {
  const std::optional<std::vector<uint8_t>> file = ReadFrom(name, fileOffset);

  const HeapBuffer work(kGifWorkBytes);
  const std::span<uint8_t, kGifWorkBytes> planes(work.bytes().data(), kGifWorkBytes);
  std::fill(planes.begin(), planes.end(), uint8_t{0});  // what the data do not reach stays black
  const std::optional<GifPicture> picture = file ? DecodeGif(*file, planes) : std::nullopt;

  if (!picture) {
    // Nothing to show: a black page, and the scene goes on.
    SelectPlanes(0x0F);
    video::FillVideo(videoOffset, 0, kPlaneBytes);
    return;
  }
  if (picture->palette) video::LoadDacBlock(*picture->palette);
  for (size_t p = 0; p < 4; ++p) {
    SelectPlanes(static_cast<uint8_t>(1u << p));
    video::CopyToVideo(videoOffset, planes.subspan(p * kPlaneBytes, picture->rows * kPlaneRowBytes));
  }
}

}  // namespace kv9::intro::pictures
