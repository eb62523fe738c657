// kv9_music_gen SONG MODULE: reads a song in the notation, synthesises its
// instruments and writes the module file.

#include <cstdio>
#include <exception>
#include <string>

#include "content/common/output.h"
#include "content/music/generator/compose.h"
#include "content/music/notation.h"

namespace {

// The reader keeps a module in one block of its small heap.
constexpr size_t kMaxModuleBytes = 250000;

}  // namespace

int main(int argc, char** argv) {
  using namespace kv9::music;
  if (argc != 3) {
    std::fprintf(stderr, "usage: kv9_music_gen SONG MODULE\n");
    return 2;
  }
  try {
    const auto text = kv9::content::readFile(argv[1]);
    const std::string source = std::filesystem::path(argv[1]).filename().string();
    const Song song = parseSong(std::string_view(reinterpret_cast<const char*>(text.data()), text.size()), source);
    const auto bytes = encodeModule(composeModule(song));
    if (bytes.size() > kMaxModuleBytes)
      throw std::runtime_error(source + " makes " + std::to_string(bytes.size()) + " bytes, more than " +
                               std::to_string(kMaxModuleBytes));
    kv9::content::writeFile(argv[2], bytes);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "kv9_music_gen: %s\n", e.what());
    return 1;
  }
  return 0;
}
