#pragma once
// Writing RGB images as PNG files.

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

namespace kv9::image {

// Writes `rgb` (width × height pixels, 3 bytes each, rows top first) as a PNG.
// Throws std::runtime_error when the file cannot be written.
void writePng(const std::filesystem::path& path, int width, int height, std::span<const uint8_t> rgb);

struct RgbImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgb;  // 3 bytes a pixel, rows top first
};

// Reads any PNG as 8-bit RGB: palette and grey images expanded, 16-bit
// components cut to 8, alpha dropped. Throws std::runtime_error naming the
// file when it cannot be read or is no PNG.
RgbImage readPng(const std::filesystem::path& path);

}  // namespace kv9::image
