// kv9_make_intro_builtin TEXTS FONT8X8_SHEETS BIOS8X8_SHEETS OUT_CPP PREVIEW_DIR
// Turns the intro's texts and its 8×8 glyph sheets into the C++ source of the
// intro's built-in tables, and writes previews of the character set.

#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

#include "content/common/output.h"
#include "content/fonts/gen/preview.h"
#include "content/intro/builtin_cpp.h"
#include "content/intro/font_sheets.h"

// Exit codes are 2 for wrong usage, 1 for an error and 0 for success. The C++ source is written
// before the previews, so it is already there if a preview fails.
int main(int argc, char** argv) {
  if (argc != 6) {
    std::fprintf(stderr, "usage: kv9_make_intro_builtin TEXTS FONT8X8_SHEETS BIOS8X8_SHEETS OUT_CPP PREVIEW_DIR\n");
    return 2;
  }
  namespace intro = kv9::content::intro;
  namespace gen = kv9::fonts::gen;
  try {
    const kv9::content::Bytes source = kv9::content::readFile(argv[1]);
    // Errors name the path as given on the command line.
    const intro::IntroTexts texts = intro::parseIntroTexts(argv[1], std::string(source.begin(), source.end()));
    const gen::Font font = intro::buildFont8x8(argv[2], argv[3]);
    // 256 characters of 8 rows, one byte per row, make the 2048 bytes that the fixed-size span
    // below requires. The span only refers to them, so the vector has to outlive the call.
    const std::vector<uint8_t> bytes = gen::flatten(font);
    kv9::content::writeFile(argv[4], intro::introBuiltinCpp(texts, std::span<const uint8_t, 2048>(bytes.data(), 2048)));

    const std::filesystem::path previews = argv[5];
    std::filesystem::create_directories(previews);
    gen::writeChart(previews / "font8x8_chart.png", font, gen::CellWidth::Eight);
    // Shows the credit lines, empty ones included, and then the 104 characters of the particle
    // text as two lines of 52.
    std::vector<std::string> sample(texts.creditLines.begin(), texts.creditLines.end());
    sample.push_back(texts.particleText.substr(0, 52));
    sample.push_back(texts.particleText.substr(52));
    gen::writeSample(previews / "font8x8_sample.png", font, gen::CellWidth::Eight, sample);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "kv9_make_intro_builtin: error: %s\n", e.what());
    return 1;
  }
  return 0;
}
