// kv9_make_intro MAGAZINE_DIR PREVIEW_DIR SOURCE_DIR
// Writes the intro's data files into the magazine folder and PNG previews of
// each of them; SOURCE_DIR is content/intro (the glyph sheets and texts).

#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

#include "content/common/output.h"
#include "content/intro/bitmap_font.h"
#include "content/intro/font_preview.h"
#include "content/intro/font_sheets.h"
#include "content/intro/intro_texts.h"
#include "content/pictures/preview.h"

namespace {

namespace intro = kv9::content::intro;
using Path = std::filesystem::path;

struct FontFile {
  const char* file;
  const char* sheets;
  int lastColumn, lastRow;
};

void writeFonts(const Path& magazine, const Path& previews, const Path& source, const intro::IntroTexts& texts) {
  constexpr FontFile kFonts[] = {{"5x6.fon", "5x6", 4, 5}, {"8x10.fon", "8x10", 7, 9}};
  for (const FontFile& f : kFonts) {
    const auto sheet = intro::readSheet(source / "fonts" / f.sheets / "ascii.txt", f.lastRow + 1);
    const std::vector<uint8_t> bytes = intro::encodeFon(intro::buildBitmapFont({sheet}, f.lastColumn, f.lastRow));
    kv9::content::writeFile(magazine / f.file, bytes);
    // The preview comes from the written bytes, as the intro reads them.
    const std::vector<std::string> sample = {"Was, keine Vektore?", "Aaah, scho bessr!", texts.greetings[0].substr(0, 48),
                                             texts.greetings[1].substr(3, 48)};
    kv9::pictures::writePreview(previews / (std::string(f.sheets) + "_fon.png"), intro::fontPreview(intro::decodeFon(bytes), sample), 3);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: kv9_make_intro MAGAZINE_DIR PREVIEW_DIR SOURCE_DIR\n");
    return 2;
  }
  try {
    const Path magazine = argv[1], previews = argv[2], source = argv[3];
    std::filesystem::create_directories(previews);
    const kv9::content::Bytes textSource = kv9::content::readFile(source / "texte.txt");
    const intro::IntroTexts texts =
        intro::parseIntroTexts("texte.txt", std::string(textSource.begin(), textSource.end()));
    writeFonts(magazine, previews, source, texts);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "kv9_make_intro: error: %s\n", e.what());
    return 1;
  }
  return 0;
}
