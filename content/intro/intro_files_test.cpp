// The intro's data files in the magazine folder, read back as the intro
// reads them, and the generator's output compared across two runs.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "content/builtin/greeting_texts.h"
#include "content/common/output.h"
#include "content/intro/bitmap_font.h"

namespace kv9::content::intro {
namespace {

std::filesystem::path magazine() {
  const char* dir = std::getenv("KV9_MAGAZINE_DIR");
  return dir ? dir : KV9_MAGAZINE_DIR;
}

bool glyphHasInk(const BitmapFont& font, int glyph) {
  for (int r = 0; r <= font.lastRow; ++r)
    for (int c = 0; c <= font.lastColumn; ++c)
      if (font.ink(glyph, c, r)) return true;
  return false;
}

// Masks outside the font's size are never drawn by the text routines, but the
// scroller draws columns up to 9 of every glyph: they must be clean.
bool inkOutside(const BitmapFont& font, int glyph) {
  for (int r = 0; r < BitmapFont::kRows; ++r)
    for (int c = 0; c < 16; ++c)
      if (font.ink(glyph, c, r) && (c > font.lastColumn || r > font.lastRow)) return true;
  return false;
}

TEST(IntroFiles, FontsHoldTheirSizeInGlyph0AndEveryCharacterTheirTextsUse) {
  const struct {
    const char* file;
    int lastColumn, lastRow;
    std::string texts;
  } fonts[] = {
      {"5x6.fon", 4, 5, "Was, keine Vektore?Aaah, scho bessr!"},
      {"8x10.fon", 7, 9,
       std::string(GreetingTexts[0]) + std::string(GreetingTexts[1]) + std::string(GreetingTexts[2]) +
           std::string(GreetingTexts[3]) + std::string(GreetingTexts[4])},
  };
  for (const auto& f : fonts) {
    const Bytes bytes = readFile(magazine() / f.file);
    ASSERT_EQ(bytes.size(), 5120u) << f.file;
    const BitmapFont font = decodeFon(bytes);
    EXPECT_EQ(font.lastColumn, f.lastColumn) << f.file;
    EXPECT_EQ(font.lastRow, f.lastRow) << f.file;
    for (char ch : f.texts) {
      if (ch != ' ') {
        EXPECT_TRUE(glyphHasInk(font, ch)) << f.file << " '" << ch << "'";
      }
    }
    EXPECT_FALSE(glyphHasInk(font, ' ')) << f.file;
    for (int g = 1; g < BitmapFont::kGlyphs; ++g) EXPECT_FALSE(inkOutside(font, g)) << f.file << " glyph " << g;
  }
}

TEST(IntroFiles, TwoRunsOfTheGeneratorWriteTheSameBytes) {
  const std::filesystem::path out = std::filesystem::path(testing::TempDir()) / "intro_again";
  std::filesystem::remove_all(out);
  std::filesystem::create_directories(out);
  const std::string command = std::string(KV9_MAKE_INTRO) + " " + out.string() + " " + (out / "previews").string() +
                              " " + KV9_INTRO_SOURCE;
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  size_t compared = 0;
  for (const auto& entry : std::filesystem::directory_iterator(out)) {
    if (!entry.is_regular_file()) continue;
    EXPECT_EQ(readFile(entry.path()), readFile(magazine() / entry.path().filename())) << entry.path().filename();
    ++compared;
  }
  EXPECT_GE(compared, 2u);
}

}  // namespace
}  // namespace kv9::content::intro
