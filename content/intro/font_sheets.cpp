#include "content/intro/font_sheets.h"

#include <array>
#include <string>

#include "content/common/output.h"

namespace kv9::content::intro {
namespace {

// Box-drawing lines of the 8×8 cell, as the BIOS 8×8 font draws them.
constexpr fonts::gen::CellLayout kCell8{8, 3, 3};

// The BIOS sheets that supply everything but the ASCII letters.
constexpr std::array kBiosSheets = {"graphics.txt", "latin.txt", "marks.txt", "math.txt", "symbols.txt"};

// The two glyphs the set is known by: an "A" with a pointed top and a "0"
// drawn as an oval without a slash.
constexpr std::array<uint8_t, 8> kLetterA = {0x38, 0x6C, 0xC6, 0xC6, 0xFE, 0xC6, 0xC6, 0x00};
constexpr std::array<uint8_t, 8> kDigitZero = {0x7C, 0xC6, 0xC6, 0xC6, 0xC6, 0xC6, 0x7C, 0x00};

void expectGlyph(const fonts::gen::Font& font, uint8_t code, const std::array<uint8_t, 8>& rows) {
  const auto& glyph = font.glyphs[code];
  if (!std::equal(rows.begin(), rows.end(), glyph.begin(), glyph.end())) {
    throw fonts::gen::SheetError(describe(font.origins[code]) + ": " + fonts::gen::glyphLabel(code) +
                                 " must keep the set's known bitmap");
  }
}

}  // namespace

fonts::gen::Sheet readSheet(const std::filesystem::path& file, int height) {
  const Bytes bytes = readFile(file);
  return fonts::gen::parseSheet(std::string(bytes.begin(), bytes.end()), file.string(), height);
}

fonts::gen::Font buildFont8x8(const std::filesystem::path& ownDir, const std::filesystem::path& bios8x8Dir) {
  std::vector<fonts::gen::Sheet> sheets = {readSheet(ownDir / "ascii.txt", 8)};
  for (const char* name : kBiosSheets) sheets.push_back(readSheet(bios8x8Dir / name, 8));
  fonts::gen::Font font = fonts::gen::buildFont("Font8x8", kCell8, sheets);
  fonts::gen::checkBlanks(font);
  expectGlyph(font, 'A', kLetterA);
  expectGlyph(font, '0', kDigitZero);
  return font;
}

}  // namespace kv9::content::intro
