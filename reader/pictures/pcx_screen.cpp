// ShowPcxScreen: a PCX picture decoded line by line into the reader's
// graphics screen (or the BIOS mode its header asks for), with the colours
// blanked and page 2 shown until the picture is complete.

#include "reader/pictures/pcx_screen.h"

#include <algorithm>
#include <span>

#include "platform/graph/graph.h"
#include "platform/pc.h"
#include "platform/rtl/runtime.h"
#include "reader/pictures/pcx_screen_parts.h"
#include "reader/startup/graphics_startup.h"

namespace kv9::reader::pcx_screen {

PcxHeader Header;
uint16_t Width = 0, Height = 0, LineLength = 0;
bool Is256Colour = false;
std::array<uint8_t, 768> Palette256{};
uint16_t ScreenLineLimit = 480;
uint16_t ScreenRowBytes = 80;
std::optional<rtl::ByteFile> PictureFile;
uint32_t PictureFileSize = 0;
std::array<uint8_t, kReadBufferSize> ReadBuffer{};
uint16_t ReadIndex = kReadBufferSize;
uint32_t BytesTaken = 0;
pc::FarPtr LineBuffer;
uint16_t LineFill = 0, LinesDone = 0;
std::array<uint8_t, 48> SavedDac{};
rtl::String PictureName;

namespace {

constexpr uint16_t kVideoSegment = 0xA000;

std::span<uint8_t> LineBytes() {
  return {static_cast<uint8_t*>(rtl::hostAddress(LineBuffer)), kLineBufferSize};
}

// `count` bytes of the line buffer from `from` to video memory at A000h:`offset`.
void CopyToScreen(uint32_t from, uint32_t offset, uint32_t count) {
  count = std::min(count, 0x10000 - offset);  // never past the segment
  const pc::FarPtr at = pc::FarPtr{kVideoSegment, 0}.plus(offset);
  pc::copyToMemory(at.segment, at.offset, LineBytes().subspan(from, count));
}

void SelectPlane(unsigned plane) {
  pc::portOut(0x3C4, 0x02);
  // The mask is a byte: planes past 7 select none.
  pc::portOut(0x3C5, plane < 8 ? static_cast<uint8_t>(1u << plane) : uint8_t{0});
}

// The completed line (number LinesDone) into video memory.
void CopyLineToScreen() {
  if (Is256Colour) {
    CopyToScreen(0, 320u * LinesDone, std::min<uint32_t>(Width, 320));
  } else if (Header.nplanes == 1) {
    CopyToScreen(0, 80u * LinesDone, std::min<uint32_t>(Width, 640) / 8);
  } else {
    // Planar: each plane's part of the line on the row below the line's number.
    for (unsigned p = 0; p < Header.nplanes; ++p) {
      SelectPlane(p);
      CopyToScreen(p * uint32_t{Header.bytesPerLine}, uint32_t{ScreenRowBytes} * (LinesDone + 1u),
                   std::min<uint32_t>(Header.bytesPerLine, ScreenRowBytes));
    }
  }
}

bool DecodeFinished() {
  return BytesTaken + kHeaderSize >= PictureFileSize || LinesDone >= Height || LinesDone >= ScreenLineLimit;
}

// One run-length packet per pass until the data, the picture or the screen ends.
void DecodePicture() {
  const std::span<uint8_t> line = LineBytes();
  do {
    const uint8_t b = NextScreenByte();
    uint8_t count = 1;
    uint8_t value = b;
    if (b >= 0xC0) {
      count = static_cast<uint8_t>(b - 0xC0);
      value = NextScreenByte();
    }
    std::fill_n(line.begin() + LineFill, count, value);
    LineFill = static_cast<uint16_t>(LineFill + count);

    // A line shorter than a run can be completed more than once by one packet.
    while (LineFill >= LineLength && LinesDone < Height && LinesDone < ScreenLineLimit) {
      ++LinesDone;
      CopyLineToScreen();
      // What a run put past the line's end starts the next line.
      std::copy(line.begin() + LineLength, line.begin() + LineFill, line.begin());
      LineFill = static_cast<uint16_t>(LineFill - LineLength);
    }
  } while (!DecodeFinished());
}

}  // namespace

void ShowPcxScreen(rtl::String name) {
  // The name.
  if (rtl::pos(".", name) == 0) name += ".PCX";
  PictureName = name;

  // Header and palette.
  ReadPcxHeaderInfo();

  // The reader's graphics screen, page 2 shown while page 0 is drawn.
  ScreenLineLimit = 480;
  ScreenRowBytes = 80;
  startup::StartGraphics(graph::kVga, graph::kVgaHi);
  graph::setVisualPage(2);

  // The header's colours.
  if (Header.version == 5) LoadPcxPalette();

  // The screen the picture was made for.
  if (Header.nplanes == 1 && Header.bitsPerPixel == 1) SetBiosMode(0x11);
  if (Header.hdpi == 640 && Header.vdpi <= 350 && Header.nplanes == 4) {
    ScreenLineLimit = 350;
    SetBiosMode(0x10);
    if (Header.version == 5) LoadPcxPalette();
  }
  if (Header.hdpi == 320 && Header.vdpi == 200 && Header.nplanes == 4) {
    ScreenLineLimit = 200;
    ScreenRowBytes = 40;  // mode 0Dh rows are 320 pixels
    SetBiosMode(0x0D);
    if (Header.version == 5) LoadPcxPalette();
  }
  if (Is256Colour) {
    ScreenLineLimit = 200;
    SetBiosMode(0x13);
    LoadPcxPalette();
  }

  // The picture data.
  AssignPictureFile();
  PictureFile->reset();
  if (PictureFile->ioResult() != 0) FailSecondOpen();
  PictureFile->checks(rtl::IoCheck::Stop);
  PictureFileSize = PictureFile->fileSize();
  ReadIndex = kReadBufferSize;
  BytesTaken = 0;
  LineFill = 0;
  LinesDone = 0;
  LineBuffer = rtl::getMem(kLineBufferSize);

  // Build the picture unseen.
  SaveAndBlankDac();

  // Decode the file into the unseen page.
  DecodePicture();

  // Show it.
  rtl::freeMem(LineBuffer, kLineBufferSize);
  PictureFile->close();
  RestoreDac();
  if (PictureName == "KV9Menu.PCX") SetDacEntry(5, 0, 0, 0);
  graph::setVisualPage(0);
}

}  // namespace kv9::reader::pcx_screen
