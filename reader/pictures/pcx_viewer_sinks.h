#pragma once
// The four places a decoded byte can go, one chosen per picture.

#include <cstdint>

namespace kv9::reader::pcx_viewer {

// 256 colours on the VGA (mode 13h): one byte per pixel, 320 per row.
void LinearByte(uint16_t x, uint16_t y, uint8_t value);
// 16 colours on the VGA and EGA: eight pixels of the plane the sequencer's
// map mask selects, 80 bytes per row.
void PlanarByte(uint16_t x, uint16_t y, uint8_t value);
// Hercules: pixel (x, y) of colour `value`, set with the chance of its
// brightness against the largest brightness of the palette.
void DitheredPixel(uint16_t x, uint16_t y, uint8_t value);
// Hercules 16 colours: the eight bits of a plane byte go into the colour
// indices of the pixel line buffer as bit CurrentPlane.
void PlaneAccumulator(uint16_t x, uint16_t y, uint8_t value);

}  // namespace kv9::reader::pcx_viewer
