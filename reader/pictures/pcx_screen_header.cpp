// The picture file: its header and palette block, and the data bytes read
// block by block from an explicit file position.

#include "reader/pictures/pcx_screen_parts.h"

#include <algorithm>
#include <span>

namespace kv9::reader::pcx_screen {

void AssignPictureFile() {
  PictureFile.emplace();
  PictureFile->assign(PictureName.view());
  PictureFile->checks(rtl::IoCheck::Report);
}

void ReadPcxHeaderInfo() {
  AssignPictureFile();
  PictureFile->reset();
  if (PictureFile->ioResult() != 0) FailFirstOpen();
  PictureFile->checks(rtl::IoCheck::Stop);  // from here a failure is an input/output error stop

  std::array<uint8_t, kHeaderSize> bytes{};
  PictureFile->blockReadExact(bytes);
  Header = formats::decodePcxHeader(bytes);

  Is256Colour = Header.nplanes == 1 && Header.version == 5 && Header.bitsPerPixel == 8;
  if (Is256Colour) {
    // The palette block only at its standard place: marker 0Ch, then 768 bytes.
    const uint32_t size = PictureFile->fileSize();
    PictureFile->seek(size - static_cast<uint32_t>(formats::kPcxPaletteBlock));
    std::array<uint8_t, 1> marker{};
    PictureFile->blockReadExact(marker);
    if (marker[0] == formats::kPcxPaletteMarker) PictureFile->blockReadExact(Palette256);
  }
  PictureFile->close();

  Width = static_cast<uint16_t>(Header.xmax - Header.xmin + 1);
  Height = static_cast<uint16_t>(Header.ymax - Header.ymin + 1);
  const uint32_t lineLength = uint32_t{Header.nplanes} * Header.bytesPerLine;
  // A line (with a run's overshoot) must fit the line buffer, and be a line at all.
  if (lineLength == 0 || lineLength + kRunOvershoot > kLineBufferSize) FailLineLayout();
  LineLength = static_cast<uint16_t>(lineLength);
}

uint8_t NextScreenByte() {
  ++BytesTaken;
  if (ReadIndex >= kReadBufferSize) {
    PictureFile->seek(127 + BytesTaken);  // 128 plus the bytes taken before this one
    PictureFile->checks(rtl::IoCheck::Report);
    PictureFile->blockRead(ReadBuffer);  // a short read at the end keeps the old bytes behind it
    const bool failed = PictureFile->ioResult() != 0;
    PictureFile->checks(rtl::IoCheck::Stop);
    if (failed) FailDataRead();
    ReadIndex = 0;
  }
  return ReadBuffer[ReadIndex++];
}

}  // namespace kv9::reader::pcx_screen
