#pragma once
// Reading the picture data: the read buffer and the run-length packets.

#include <cstdint>

namespace kv9::reader::pcx_viewer {

// The next data byte; the buffer is refilled from the file in blocks of
// 4097 bytes. Past the end of the file the buffer's old bytes come again.
uint8_t NextPcxByte();

// Decodes one plane of scan line y into the current sink. A run may carry
// the byte position past the line's end; those bytes go to the sink too.
void DecodePcxLine(uint16_t y);

}  // namespace kv9::reader::pcx_viewer
