#pragma once
// Glyphs computed by rule: box-drawing characters from their line structure,
// block elements, shades, and accented letters (a base glyph with a mark).

#include "content/fonts/gen/sheet.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace kv9::fonts::gen {

using Glyph = std::vector<uint8_t>;  // one byte per row, leftmost pixel in bit 7

// Where the box-drawing lines of a cell run: single lines on `lineRow` and
// `lineCol`, double lines one pixel either side of them.
struct CellLayout {
  int height = 16;
  int lineRow = 8;
  int lineCol = 4;
};

enum class Line : uint8_t { None, Single, Double };

struct BoxArms {
  Line up = Line::None;
  Line down = Line::None;
  Line left = Line::None;
  Line right = Line::None;
};

// The arms of box-drawing character `code` (B3h-DAh), nullopt for other codes.
std::optional<BoxArms> boxArms(uint8_t code);

Glyph drawBox(const BoxArms& arms, const CellLayout& cell);

// Full, lower, left, right and upper half blocks (DBh-DFh).
std::optional<Glyph> blockGlyph(uint8_t code, int height);

// Light, medium and dark shades (B0h-B2h).
std::optional<Glyph> shadeGlyph(uint8_t code, int height);

// The base glyph with the mark drawn over it: the mark's '#' pixels are set,
// its '-' pixels keep the base, its '.' pixels are cleared.
Glyph compose(const Glyph& base, const Mark& mark);

}  // namespace kv9::fonts::gen
