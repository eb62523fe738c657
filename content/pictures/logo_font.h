#pragma once
// The logo font: block letters built from full and half-diagonal cells, drawn
// at any cell size and optionally slanted. Covers A-Z, 0-9, space and - ! . ( ).
// Its glyphs are the sheet glyphs/logo.txt.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "content/pictures/mask.h"

namespace kv9::pictures {

class LogoFont {
 public:
  static constexpr int kRows = 10;

  // The font of a proportional glyph sheet with 10-row glyphs of the cells
  // . # F 7 L J (the format of content/fonts/gen/sheet.h); throws
  // fonts::gen::SheetError for a fault.
  LogoFont(std::string_view sheet, const std::string& file);
  static const LogoFont& standard();

  bool has(char c) const { return glyphs_.count(c) != 0; }
  // Width of the text in cells, one empty cell between letters.
  int columns(std::string_view text) const;
  // The text drawn with cells of cellWidth × cellHeight pixels; `slant`
  // shifts each row right by slant pixels per pixel above the baseline.
  // Throws std::invalid_argument for a character the font lacks.
  Mask render(std::string_view text, double cellWidth, double cellHeight, double slant = 0.0) const;

 private:
  std::vector<std::string> layout(std::string_view text) const;
  std::map<char, std::vector<std::string>> glyphs_;
};

}  // namespace kv9::pictures
