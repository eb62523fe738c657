#pragma once
// The four places decoded bytes can go, one chosen per picture; each takes
// a run of one value (see ByteSink).

#include <cstdint>
#include <span>

namespace kv9::reader::pcx_viewer {

// 256 colours on the VGA (mode 13h): one byte per pixel, 320 per row.
void LinearByte(uint32_t x, uint16_t y, uint8_t value, uint32_t count);
// 16 colours on the VGA and EGA: eight pixels of the plane the sequencer's
// map mask selects, 80 bytes per row.
void PlanarByte(uint32_t x, uint16_t y, uint8_t value, uint32_t count);
// Hercules: pixel (x, y) of colour `value`, set with the chance of its
// brightness against the largest brightness of the palette.
void DitheredPixel(uint32_t x, uint16_t y, uint8_t value, uint32_t count);
// The same for columns 0 … colours.size() − 1 of row y, column c in colour
// colours[c], drawn left to right.
void DitheredRow(uint16_t y, std::span<const uint8_t> colours);
// Hercules 16 colours: the eight bits of a plane byte go into the colour
// indices of the pixel line buffer as bit CurrentPlane.
void PlaneAccumulator(uint32_t x, uint16_t y, uint8_t value, uint32_t count);

}  // namespace kv9::reader::pcx_viewer
