// Writes the application icon as PNG files at the sizes desktops look for,
// in the hicolor theme's layout: <icons folder>/hicolor/NxN/apps/korvante9.png.
//
// usage: kv9_make_icons <icons folder>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "content/pictures/pictures.h"
#include "platform/image/png.h"

namespace {

constexpr int kSizes[] = {16, 24, 32, 48, 64, 128, 256};
// 256 is a multiple of 16, 32, 64 and 128, and 48 covers 24. A size added to the list must divide
// the painted square too, or averagedDown would leave out its right and lower edges.
static_assert(kv9::pictures::kIconCanvasSize % 256 == 0 && kv9::pictures::kIconCanvasSize % 48 == 0,
              "every icon size divides the painted square");

// Each icon pixel is the average of the painted square it covers.
std::vector<uint8_t> averagedDown(const std::vector<uint8_t>& rgb, int from, int to) {
  const int factor = from / to;
  std::vector<uint8_t> out(static_cast<size_t>(to) * to * 3);
  for (int y = 0; y < to; ++y)
    for (int x = 0; x < to; ++x)
      for (int k = 0; k < 3; ++k) {
        int sum = 0;
        for (int dy = 0; dy < factor; ++dy)
          for (int dx = 0; dx < factor; ++dx)
            sum += rgb[(static_cast<size_t>(y * factor + dy) * from + static_cast<size_t>(x * factor + dx)) * 3 + k];
        // Adding half the divisor rounds to the nearest value instead of down: with factor 2, a
        // sum of 11 gives (11 + 2) / 4 = 3, where plain division would give 2.
        out[(static_cast<size_t>(y) * to + x) * 3 + k] = static_cast<uint8_t>((sum + factor * factor / 2) / (factor * factor));
      }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <icons folder>\n", argv[0]);
    return 2;
  }
  try {
    const std::filesystem::path icons = argv[1];
    // Painted once at full size; every icon is averaged from this square and not from the next
    // larger icon, so rounding does not add up.
    const std::vector<uint8_t> painted = kv9::pictures::paintIcon().toRgb();
    for (const int size : kSizes) {
      const std::string dim = std::to_string(size) + "x" + std::to_string(size);
      const std::filesystem::path folder = icons / "hicolor" / dim / "apps";
      // Folders that already exist are no error, so the program can run again over an earlier
      // result.
      std::filesystem::create_directories(folder);
      kv9::image::writePng(folder / "korvante9.png", size, size,
                           averagedDown(painted, kv9::pictures::kIconCanvasSize, size));
    }
  } catch (const std::exception& e) {
    // A failure ends the run with status 1, apart from the 2 for wrong usage; icons written before
    // it stay in place.
    std::fprintf(stderr, "kv9_make_icons: %s\n", e.what());
    return 1;
  }
  return 0;
}
