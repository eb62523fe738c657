/*
 * Expands palette canvases to RGB and writes them as PNG. The EGA and monochrome views first build
 * a reduced canvas, cut to the lines the card shows, and pass it to writePreview at scale 1.
 */
#include "content/pictures/preview.h"

#include <algorithm>
#include <vector>

#include "content/pictures/dither.h"
#include "platform/image/png.h"

namespace kv9::pictures {

uint8_t egaComponent(uint8_t value) {
  // Each bound belongs to the upper level: 95 gives 0x55, 96 gives 0xAA.
  if (value < 15) return 0;
  if (value < 96) return 0x55;
  if (value < 176) return 0xAA;
  return 0xFF;
}

void writePreview(const std::filesystem::path& path, const Canvas& canvas, int scale) {
  // The scale is a divisor below, so it must be at least 1.
  scale = std::clamp(scale, 1, 8);
  const int w = canvas.width() * scale, h = canvas.height() * scale;
  std::vector<uint8_t> rgb;
  rgb.reserve(static_cast<size_t>(w) * static_cast<size_t>(h) * 3);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Integer division repeats pixels: at scale 3, output columns 3 to 5 read canvas column 1.
      Rgb c = canvas.palette()[canvas.at(x / scale, y / scale)];
      rgb.insert(rgb.end(), {c.r, c.g, c.b});
    }
  image::writePng(path, w, h, rgb);
}

void writeEgaPreview(const std::filesystem::path& path, const Canvas& fileImage) {
  Canvas ega(fileImage.width(), std::min(350, fileImage.height()), fileImage.colours());
  for (int i = 0; i < fileImage.colours(); ++i) {
    Rgb c = fileImage.palette()[i];
    ega.palette().setExact(i, {egaComponent(c.r), egaComponent(c.g), egaComponent(c.b)});
  }
  ega.blit(fileImage, 0, 0);
  writePreview(path, ega);
}

void writeMonochromePreview(const std::filesystem::path& path, const Canvas& fileImage) {
  Canvas mono(fileImage.width(), std::min(348, fileImage.height()), 16);
  mono.palette().set(1, {255, 255, 255});
  // Brightness, brought to 0-1, is compared with a threshold that depends on the position, so an
  // even grey becomes a pattern of entries 0 and 1.
  for (int y = 0; y < mono.height(); ++y)
    for (int x = 0; x < mono.width(); ++x)
      mono.set(x, y, brightness(fileImage.palette()[fileImage.at(x, y)]) / 255.0 > bayer(x, y) ? 1 : 0);
  writePreview(path, mono);
}

}  // namespace kv9::pictures
