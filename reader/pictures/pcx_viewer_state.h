#pragma once
// The viewer's module state: one picture is shown at a time. The header and
// the read buffer live on the heap for one call; the brightness table, its
// maximum and the screen line count keep their values between calls, but
// every path sets them before it reads them.

#include <array>
#include <cstdint>
#include <span>

#include "platform/formats/pcx_header.h"
#include "platform/machine/types.h"
#include "platform/rtl/byte_file.h"
#include "reader/pictures/pcx_viewer_screen.h"

namespace kv9::reader::pcx_viewer {

inline constexpr uint16_t kHeaderSize = formats::kPcxHeaderSize;
inline constexpr uint16_t kReadBufferSize = 4097;
inline constexpr uint16_t kFilePaletteSize = formats::kPcxPaletteBytes;  // 256 × red, green, blue at the end of the file

// Where the header fields the viewer uses lie.
namespace field = formats::pcx_field;

// Where decoded bytes go: `count` bytes of one value at the 1-based line
// positions x, x + 1, … (each taken as 16 bits, as a byte-wise sink would
// get them) of line y; a run goes in one call, as the same count of calls
// for one byte each would draw it. Chosen once per picture.
using ByteSink = void (*)(uint32_t x, uint16_t y, uint8_t value, uint32_t count);

inline rtl::ByteFile* PictureFile = nullptr;  // the open picture of the current call
inline pc::FarPtr HeaderBlock;
inline pc::FarPtr ReadBuffer;
inline std::span<uint8_t> ReadBytes;  // the read buffer's bytes, looked up once: the decoder takes them one by one
inline uint16_t ReadIndex = 0xFFFF;  // above 4096: the next byte refills the buffer
// Bytes taken since the last pixel was written or a refill read anything.
// Past the end of the file the buffer repeats; once two rounds of it have
// gone by without a pixel, the same packets come round for ever.
inline uint32_t IdleBytes = 0;
inline constexpr uint32_t kEndlessIdleBytes = 2u * kReadBufferSize;
inline ByteSink CurrentSink = nullptr;
// The video memory bytes the sinks drew that are not yet written: sent out
// at the end of each line and before each read of the file.
inline ScreenRun Screen;
inline uint16_t ScreenLines = 0;  // of the BIOS mode set last: 350, 480 or 200

// The Hercules paths: brightness per colour index and its largest value;
// the pixel line buffer of the 16-colour path, one colour index per column,
// with the plane being decoded into it.
inline std::array<uint8_t, 256> Brightness{};
inline uint8_t MaxBrightness = 0;
inline pc::FarPtr PixelLine;
inline std::span<uint8_t> PixelBytes;  // the pixel line buffer's bytes, looked up once
inline uint16_t PixelLineSize = 0;
inline uint16_t AccumulatedBytes = 0;  // byte positions 1 … this fill the pixel line buffer
inline uint8_t CurrentPlane = 0;

// A block on the heap as bytes.
std::span<uint8_t> HeapBytes(pc::FarPtr block, uint32_t size);

uint8_t HeaderByte(uint16_t offset);
uint16_t HeaderWord(uint16_t offset);
void SetHeaderByte(uint16_t offset, uint8_t value);
void SetHeaderWord(uint16_t offset, uint16_t value);

inline uint8_t BitsPerPixel() { return HeaderByte(field::kBitsPerPixel); }
inline uint16_t Ymin() { return HeaderWord(field::kYmin); }
inline uint16_t Ymax() { return HeaderWord(field::kYmax); }
inline uint8_t NPlanes() { return HeaderByte(field::kNPlanes); }
inline uint16_t BytesPerLine() { return HeaderWord(field::kBytesPerLine); }
// Component c (0 red, 1 green, 2 blue) of header palette entry i (0-15).
inline uint8_t ColormapByte(int i, int c) { return HeaderByte(static_cast<uint16_t>(field::kColormap + 3 * i + c)); }

}  // namespace kv9::reader::pcx_viewer
