#pragma once
// Assembling a font from its glyph sheets: every code drawn or derived once,
// rules applied, the result checked.

#include "content/fonts/gen/rules.h"
#include "content/fonts/gen/sheet.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace kv9::fonts::gen {

struct Font {
  std::string name;
  CellLayout cell;
  std::array<Glyph, 256> glyphs;
  std::array<RuleKind, 256> kinds{};  // how each glyph was made
  std::array<SourcePos, 256> origins;
  std::array<int, 256> widths{};  // columns as drawn: 8 for a glyph by rule, a composed glyph's base's
};

// Builds a font whose 256 glyphs come from `sheets` (each code exactly once).
Font buildFont(const std::string& name, const CellLayout& cell, const std::vector<Sheet>& sheets);

// A font of only the codes `sheets` give (each at most once); the other
// glyphs stay empty.
Font buildPartialFont(const std::string& name, const CellLayout& cell, const std::vector<Sheet>& sheets);

// A shorter font from a taller one: drawn glyphs lose `dropTop` rows at the
// top and the rest at the bottom, computed glyphs (box, block, shade) are
// computed again for the new cell, and `overrides` replace single glyphs.
// Dropping a row that holds pixels is refused unless it continues the row
// next to it (a stroke running off the cell) or the glyph is overridden.
Font deriveShorter(const Font& tall, const std::string& name, const CellLayout& cell, int dropTop,
                   const std::vector<Sheet>& overrides);

// Checks that exactly 00h, 20h and FFh are blank.
void checkBlanks(const Font& font);

// The font as one byte per row, glyph after glyph.
std::vector<uint8_t> flatten(const Font& font);

// "0x41 'A'", for messages.
std::string glyphLabel(uint8_t code);

}  // namespace kv9::fonts::gen
