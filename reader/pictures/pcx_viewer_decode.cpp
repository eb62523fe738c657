#include "reader/pictures/pcx_viewer_decode.h"

#include "reader/pictures/pcx_viewer_state.h"

namespace kv9::reader::pcx_viewer {

uint8_t NextPcxByte() {
  if (ReadIndex > kReadBufferSize - 1) {
    ReadIndex = 0;
    Screen.flush();
    // A short read or a read error at the end of the file is no error here:
    // the rest of the buffer keeps its old bytes.
    PictureFile->checks(rtl::IoCheck::Report);
    if (PictureFile->blockRead(ReadBuffer, kReadBufferSize) > 0) IdleBytes = 0;
    PictureFile->ioResult();
    PictureFile->checks(rtl::IoCheck::Stop);
  }
  ++IdleBytes;
  return ReadBytes[ReadIndex++];
}

void DecodePcxLine(uint16_t y) {
  const uint32_t bytesPerLine = BytesPerLine();
  // Counted wider than the 16-bit byte positions, so that the line ends
  // even when BytesPerLine is 65535.
  uint32_t x = 1;
  while (x <= bytesPerLine) {
    // Count-0 runs (C0h) repeating past the end of the file would never
    // finish the line: the rest of the picture stays undrawn.
    if (IdleBytes >= kEndlessIdleBytes) break;
    const uint8_t b = NextPcxByte();
    if (b >= 0xC0) {
      const uint8_t count = b & 0x3F;  // 0 writes nothing but still takes the value byte
      const uint8_t value = NextPcxByte();
      if (count > 0) {
        CurrentSink(x, y, value, count);
        IdleBytes = 0;
        x += count;
      }
    } else {
      CurrentSink(x, y, b, 1);
      IdleBytes = 0;
      ++x;
    }
  }
  Screen.flush();
}

}  // namespace kv9::reader::pcx_viewer
