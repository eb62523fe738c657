#pragma once
// Writing RGB images as PNG files.

#include <cstdint>
#include <filesystem>
#include <span>

namespace kv9::image {

// Writes `rgb` (width × height pixels, 3 bytes each, rows top first) as a PNG.
// Throws std::runtime_error when the file cannot be written.
void writePng(const std::filesystem::path& path, int width, int height, std::span<const uint8_t> rgb);

}  // namespace kv9::image
