/*
 * Run-length encodes PCX picture data and converts the file header between its bytes and
 * PcxHeader. Both header directions use the offsets in pcx_field, so a field's place is defined
 * once. The encoder appends to the caller's buffer, which lets lines be added one after another.
 */
#include "platform/formats/pcx_header.h"

#include <algorithm>

#include "platform/formats/little_endian.h"

namespace kv9::formats {

void appendPcxRuns(std::span<const uint8_t> segment, std::vector<uint8_t>& out) {
  size_t i = 0;
  while (i < segment.size()) {
    const uint8_t value = segment[i];
    // The count has only the six bits below C0h, hence the limit of 63. Seventy bytes of 05h
    // become FF 05 C7 05, that is 63 and then 7.
    size_t run = 1;
    while (i + run < segment.size() && run < 63 && segment[i + run] == value) ++run;
    // A reader takes a byte of C0h or above for a count, so even a single C5h must be written as
    // C1 C5.
    if (run > 1 || value >= 0xC0) out.push_back(static_cast<uint8_t>(0xC0 | run));
    out.push_back(value);
    i += run;
  }
}

PcxHeader decodePcxHeader(std::span<const uint8_t, kPcxHeaderSize> bytes) {
  using namespace pcx_field;
  PcxHeader h;
  h.manufacturer = bytes[kManufacturer];
  h.version = bytes[kVersion];
  h.encoding = bytes[kEncoding];
  h.bitsPerPixel = bytes[kBitsPerPixel];
  h.xmin = littleEndianWord(bytes, kXmin);
  h.ymin = littleEndianWord(bytes, kYmin);
  h.xmax = littleEndianWord(bytes, kXmax);
  h.ymax = littleEndianWord(bytes, kYmax);
  h.hdpi = littleEndianWord(bytes, kHdpi);
  h.vdpi = littleEndianWord(bytes, kVdpi);
  std::copy_n(bytes.begin() + kColormap, h.colormap.size(), h.colormap.begin());
  h.reserved = bytes[kReserved];
  h.nplanes = bytes[kNPlanes];
  h.bytesPerLine = littleEndianWord(bytes, kBytesPerLine);
  h.paletteInfo = littleEndianWord(bytes, kPaletteInfo);
  return h;
}

void encodePcxHeader(const PcxHeader& header, std::span<uint8_t, kPcxHeaderSize> bytes) {
  using namespace pcx_field;
  // Clears the bytes from 70 on, which belong to no field, whatever the caller's buffer held
  // before.
  std::fill(bytes.begin(), bytes.end(), uint8_t{0});
  bytes[kManufacturer] = header.manufacturer;
  bytes[kVersion] = header.version;
  bytes[kEncoding] = header.encoding;
  bytes[kBitsPerPixel] = header.bitsPerPixel;
  putLittleEndianWord(bytes, kXmin, header.xmin);
  putLittleEndianWord(bytes, kYmin, header.ymin);
  putLittleEndianWord(bytes, kXmax, header.xmax);
  putLittleEndianWord(bytes, kYmax, header.ymax);
  putLittleEndianWord(bytes, kHdpi, header.hdpi);
  putLittleEndianWord(bytes, kVdpi, header.vdpi);
  // The 48 palette bytes fill offsets 16 to 63, ending just before the reserved byte.
  std::copy(header.colormap.begin(), header.colormap.end(), bytes.begin() + kColormap);
  bytes[kReserved] = header.reserved;
  bytes[kNPlanes] = header.nplanes;
  putLittleEndianWord(bytes, kBytesPerLine, header.bytesPerLine);
  putLittleEndianWord(bytes, kPaletteInfo, header.paletteInfo);
}

}  // namespace kv9::formats
