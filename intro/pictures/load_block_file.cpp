// LoadBlockFile: a picture block file (width, height, then the pixels row
// by row; platform/formats/block_file_format.h) into a block slot, shown at
// once.

#include <array>
#include <string>

#include "intro/pictures/pictures.h"
#include "intro/video/block_slots.h"
#include "platform/formats/block_file_format.h"
#include "platform/rtl/byte_file.h"
#include "platform/rtl/run_error.h"
#include "platform/rtl/runtime.h"

namespace kv9::intro::pictures {

void LoadBlockFile(int16_t x, int16_t y, int slot, const rtl::String& name) {
  rtl::ByteFile file;
  file.assign(name.view());
  file.checks(rtl::IoCheck::Report);
  if (file.reset() != 0) return;  // no block picture: the slot keeps what it has
  file.checks(rtl::IoCheck::Stop);

  const uint32_t size = file.fileSize();
  std::array<uint8_t, formats::kSizeHeaderBytes> header{};
  file.blockReadExact(header);
  const formats::SizeHeader fields = formats::decodeSizeHeader(header);
  const uint32_t pixels = fields.pixels();
  const std::string what = "BlockRead " + std::string(name.view());
  // A file shorter than its header says is a short read, found before the
  // block is made; a block larger than the heap could ever give is a heap
  // overflow, as its allocation would have been.
  if (size - header.size() < pixels) rtl::runError(rtl::kDiskReadError, what);
  if (pixels + header.size() > rtl::maxAvail()) rtl::runError(rtl::kHeapOverflow, "GetMem " + std::to_string(pixels + header.size()));

  video::PictureBlock& block = video::BlockSlot(slot);
  block = video::PictureBlock{};
  block.pixels.resize(pixels);
  file.blockReadExact(block.pixels);
  block.width = fields.width;
  block.height = fields.height;
  file.close();

  video::PutBlock(x, y, slot);
}

}  // namespace kv9::intro::pictures
