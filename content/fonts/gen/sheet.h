#pragma once
// Glyph sheets: the text files the fonts are drawn in.
//
// A sheet is a list of blocks separated by blank lines; lines starting with
// ';' are comments. A block starts with a header line:
//   0x41 A          a glyph (code, then its name, usually the symbol itself)
//   mark acute      an accent mark that composition rules refer to
// followed by either the glyph's rows (8 characters of '.' and '#' each, or
// as the sheet's layout says) or one rule line:
//   = blank         all rows clear
//   = box           a box-drawing character, computed from its line structure
//   = block         a block element (full, half blocks)
//   = shade         a shade (light, medium, dark)
//   = a + acute     a base glyph (a character or 0xNN) with a mark applied
// Mark rows may also use '-': "keep the base glyph's pixel here", so a mark
// says which rows of the base it clears and which it leaves alone.
// A proportional sheet draws each glyph as wide as it is: its rows have 1 to
// 8 characters, the same number in every row; its marks keep the full 8.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace kv9::fonts::gen {

struct SourcePos {
  std::string file;
  int line = 0;
};

std::string describe(const SourcePos& pos);

// A malformed sheet or font; the message starts with "file:line:" when the
// fault has a place.
struct SheetError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

[[noreturn]] void fail(const SourcePos& pos, const std::string& message);

enum class RuleKind { Bitmap, Blank, Compose, Box, Block, Shade };

// How a sheet's glyphs are drawn.
struct SheetLayout {
  int height = 16;                // rows of every glyph and mark
  bool proportional = false;      // glyph rows of 1 to 8 characters instead of 8
  std::string_view cells = ".#";  // what glyph rows hold: '.' paper, '#' ink, then any cell kinds of the font's own
};

struct GlyphEntry {
  uint8_t code = 0;
  std::string name;
  SourcePos pos;
  RuleKind kind = RuleKind::Bitmap;
  std::vector<uint8_t> rows;          // Bitmap only: the '#' pixels
  std::vector<std::string> pattern;   // Bitmap only: the rows as drawn
  int width = 8;                      // Bitmap only: columns as drawn
  uint8_t base = 0;           // Compose only
  std::string mark;           // Compose only
};

struct Mark {
  std::string name;
  SourcePos pos;
  std::vector<uint8_t> set;   // pixels the mark draws
  std::vector<uint8_t> keep;  // base pixels the mark leaves alone
};

struct Sheet {
  std::vector<GlyphEntry> glyphs;
  std::vector<Mark> marks;
};

// Parses one sheet; throws SheetError.
Sheet parseSheet(std::string_view text, const std::string& file, const SheetLayout& layout);
// A sheet of 8-column glyphs of '.' and '#' with `height` rows.
Sheet parseSheet(std::string_view text, const std::string& file, int height);

}  // namespace kv9::fonts::gen
