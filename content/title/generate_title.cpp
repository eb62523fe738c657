// Writes the starter's title screen as a memory image, and a PNG preview.
//
// usage: kv9_make_title <art.txt> <colours> <output .scr> <preview folder>
//
// The preview folder gets the screen alone and the screen with the two
// choices the starter prints over it.

#include <cstdio>
#include <exception>
#include <filesystem>
#include <string_view>

#include "content/common/output.h"
#include "content/pictures/preview.h"
#include "content/title/text_preview.h"
#include "content/title/text_screen.h"

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: %s <art.txt> <colours> <output .scr> <preview folder>\n", argv[0]);
    return 2;
  }
  try {
    using namespace kv9;
    const content::Bytes art = content::readFile(argv[1]), colours = content::readFile(argv[2]);
    const title::TextScreen screen =
        title::parseTitle(std::string_view(reinterpret_cast<const char*>(art.data()), art.size()),
                          std::string_view(reinterpret_cast<const char*>(colours.data()), colours.size()));
    content::writeFile(argv[3], title::memoryImage(screen));
    const std::filesystem::path previews = argv[4];
    std::filesystem::create_directories(previews);
    pictures::writePreview(previews / "kv9start.png", title::renderScreen(screen));
    title::TextScreen withChoices = screen;
    auto print = [&](int row, int column, std::string_view text) {
      for (size_t i = 0; i < text.size(); ++i)
        withChoices.set(row - 1, column - 1 + static_cast<int>(i), {static_cast<uint8_t>(text[i]), 0x0E});
    };
    print(15, 30, "[1] Intro ansehen");
    print(17, 30, "[2] Direkt zu KORVANTE");
    pictures::writePreview(previews / "kv9start-choices.png", title::renderScreen(withChoices));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "kv9_make_title: %s\n", e.what());
    return 1;
  }
  return 0;
}
