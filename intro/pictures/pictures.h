#pragma once
// The intro's picture loaders: IFF ILBM pictures shown in mode 13h, a GIF
// picture put into one page of the unchained mode, and picture block files
// put into a block slot and shown.

#include <cstdint>

#include "platform/rtl/short_string.h"

namespace kv9::intro::pictures {

// The file's size limit: it is read whole into one heap block.
inline constexpr uint32_t kIffFileLimit = 0x10000;

// An ILBM picture in mode 13h: the palette goes black while the file loads,
// then (with all five chunks found) image rows 0-198 are shown on screen
// rows 1-199 and its colours set; screen row 0 is left as it was. A missing
// or unreadable file, or one of 64 KiB or more, ends the program with the
// run-time input/output error.
void LoadIffPicture(const rtl::String& name, bool showPixels, bool setPalette);

// A GIF picture into the unchained page at videoOffset, read from
// fileOffset of the file: its colours into the DAC, its plane rows into the
// four planes. A file that holds no picture that can be shown (missing,
// not a GIF, cut short before the image) leaves the page black and the DAC
// as it was; the scene goes on.
void LoadGifToPage(const rtl::ShortString<15>& name, uint32_t fileOffset, uint16_t videoOffset);

// A picture block file into slot 1-10, then shown at (x, y) in mode 13h. A
// missing file changes nothing; a file shorter than its header says ends the
// program with the run-time error for a short read.
void LoadBlockFile(int16_t x, int16_t y, int slot, const rtl::String& name);

}  // namespace kv9::intro::pictures
