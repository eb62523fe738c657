#pragma once
// The adapter tests, the video modes and the palettes of the viewer's paths.

#include <cstdint>

namespace kv9::reader::pcx_viewer {

bool HasVga();
bool HasEga();
// A monochrome card in its text mode 7 (the video BIOS's current mode).
bool InMonochromeMode();

// A BIOS mode (10h, 12h, 13h: the screen line count follows), or with 7
// the Hercules card's 720 × 348 graphics, programmed on the card itself.
void SetPictureMode(uint8_t mode);

// The EGA palette register value (rgbRGB) of an 8-bit colour.
uint8_t EgaColourCode(uint8_t red, uint8_t green, uint8_t blue);
// 0.30 red + 0.58 green + 0.11 blue, rounded.
uint8_t BrightnessOf(uint8_t red, uint8_t green, uint8_t blue);

// The four set-ups of the path table, each with its mode.
void SetVgaPalette16();
void SetEgaPalette16();
void SetVgaPalette256();
// Hercules graphics, and the brightness of the picture's 16 or 256 colours.
void SetHerculesBrightness(int colours);

}  // namespace kv9::reader::pcx_viewer
