#pragma once
// PNG previews of pictures, for looking at them during development; they are
// written into the build tree and never shipped.

#include <filesystem>

#include "content/pictures/canvas.h"

namespace kv9::pictures {

// The canvas in its palette colours, each pixel enlarged to scale × scale.
void writePreview(const std::filesystem::path& path, const Canvas& canvas, int scale = 1);
// A 16-colour file image on an EGA: its first 350 lines, each palette entry
// reduced to the EGA's two bits per component.
void writeEgaPreview(const std::filesystem::path& path, const Canvas& fileImage);
// A 16-colour file image on a monochrome card: brightness, ordered-dithered to two levels.
void writeMonochromePreview(const std::filesystem::path& path, const Canvas& fileImage);

// One 8-bit component as the EGA shows it.
uint8_t egaComponent(uint8_t value);

}  // namespace kv9::pictures
