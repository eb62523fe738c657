/*
 * Reads a glyph sheet in two passes: the first groups lines into blocks under their headers, the
 * second turns each block into a glyph or a mark according to the header's first word. The first
 * fault found ends the parse, thrown by fail as a SheetError with its position. Rules are
 * recorded, not carried out: a composed glyph keeps its base code and the mark's name, and nothing
 * here looks the mark up or notices a code given twice. Blocks hold views into the text, while the
 * resulting entries own their strings.
 */
#include "content/fonts/gen/sheet.h"

#include "platform/cp437/cp437.h"
#include "platform/text/text_split.h"

#include <cstdio>
#include <optional>

namespace kv9::fonts::gen {
namespace {

using text::splitLines;
using text::splitWords;
using text::trimBlanks;

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "0xNN" with exactly two hex digits.
std::optional<uint8_t> parseCode(std::string_view token) {
  // The length is tested first, so the indexing below stays in range; "0x4" is refused here, while
  // "0x41" goes on to give 4 * 16 + 1 = 65.
  if (token.size() != 4 || token[0] != '0' || (token[1] != 'x' && token[1] != 'X')) return std::nullopt;
  const int hi = hexDigit(token[2]);
  const int lo = hexDigit(token[3]);
  if (hi < 0 || lo < 0) return std::nullopt;
  return static_cast<uint8_t>(hi * 16 + lo);
}

// A base glyph named by its code or by its one character.
std::optional<uint8_t> parseBase(std::string_view token) {
  if (auto code = parseCode(token)) return code;
  size_t pos = 0;
  const auto cp = cp437::decodeUtf8(token, pos);
  // The decoder must have used up the whole token, which limits it to one character. Controls and
  // the space are refused, so a blank base has to be written as a code such as 0x20.
  if (!cp || pos != token.size() || *cp <= U' ') return std::nullopt;
  return cp437::fromUnicode(*cp);
}

std::string hex(uint8_t code) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "0x%02X", code);
  return buf;
}

// A one-character name must be the glyph's own symbol: it catches a block
// labelled with the wrong code.
void checkName(const SourcePos& pos, uint8_t code, std::string_view name) {
  if (name.empty()) return;
  size_t i = 0;
  const auto cp = cp437::decodeUtf8(name, i);
  if (!cp) fail(pos, "glyph name is not valid UTF-8");
  // The decoder stopped before the end, so there is more than one character: "glyph" passes for
  // any code, "B" is compared with the code's symbol.
  if (i != name.size()) return;  // a word, not a symbol
  const char32_t expected = cp437::toUnicode(code);
  if (*cp != expected) {
    std::string shown;
    cp437::appendUtf8(shown, expected);
    fail(pos, "glyph " + hex(code) + " is named '" + std::string(name) + "' but its symbol is '" + shown + "'");
  }
}

// Header and rows are views into the text given to parseSheet, which must outlive the block. Each
// row carries its own line number because comment lines may stand between rows.
struct Block {
  SourcePos pos;
  std::string_view header;
  std::vector<std::pair<int, std::string_view>> lines;  // line number, text
};

constexpr size_t kCellColumns = 8;

// "'.', '#' or '-'": the characters a row may hold, for messages.
std::string allowedList(std::string_view chars) {
  std::string out;
  for (size_t i = 0; i < chars.size(); ++i) {
    // The last item is joined with "or", the others with commas: ".#F" gives '.', '#' or 'F'.
    if (i > 0) out += i + 1 == chars.size() ? " or " : ", ";
    out += std::string("'") + chars[i] + "'";
  }
  return out;
}

// A row of a glyph (cells `cells`) or of a mark (cells ".#-"); the '#'
// pixels as bits, leftmost in bit 7, and for a mark the '-' pixels in `keepBits`.
uint8_t parseRow(const SourcePos& pos, std::string_view row, std::string_view cells, bool proportional,
                 uint8_t* keepBits) {
  // The limit of eight also keeps the shift below within one byte. An empty row cannot arrive
  // here, since a blank line ends its block.
  if (proportional ? row.size() > kCellColumns : row.size() != kCellColumns) {
    fail(pos, "row has " + std::to_string(row.size()) + " characters, expected " +
                  (proportional ? "1 to 8" : "8"));
  }
  uint8_t bits = 0;
  uint8_t keep = 0;
  for (size_t x = 0; x < row.size(); ++x) {
    const uint8_t bit = static_cast<uint8_t>(0x80u >> x);
    if (cells.find(row[x]) == std::string_view::npos) {
      fail(pos, std::string("unexpected character '") + row[x] + "' in row (use " + allowedList(cells) + ")");
    }
    // Other permitted characters set no bit: "#......#" gives 80h | 01h = 81h, and ".F." gives
    // 00h. Such cells survive in the glyph's pattern alone.
    if (row[x] == '#') bits |= bit;
    if (row[x] == '-') keep |= bit;
  }
  if (keepBits) *keepBits = keep;
  return bits;
}

// Reported at the header, because a missing row has no line of its own.
void checkRowCount(const Block& b, int height, const std::string& what) {
  if (static_cast<int>(b.lines.size()) != height) {
    fail(b.pos, what + " has " + std::to_string(b.lines.size()) + " rows, expected " + std::to_string(height));
  }
}

Mark parseMark(const Block& b, std::string_view name, int height) {
  Mark m;
  m.name = std::string(name);
  m.pos = b.pos;
  checkRowCount(b, height, "mark '" + m.name + "'");
  for (const auto& [line, text] : b.lines) {
    uint8_t keep = 0;
    // Marks are read with fixed width and their own characters, whatever the sheet's layout says.
    // A '.' lands in neither byte, which is how it clears the base: "--......" gives set 00h and
    // keep C0h.
    m.set.push_back(parseRow({b.pos.file, line}, text, ".#-", false, &keep));
    m.keep.push_back(keep);
  }
  return m;
}

void parseRule(GlyphEntry& g, const SourcePos& pos, std::string_view rule) {
  const auto w = splitWords(rule);
  // The words must be separated by blanks: "a+acute" is a single word and is refused as an unknown
  // rule.
  if (w.size() == 1) {
    if (w[0] == "blank") g.kind = RuleKind::Blank;
    else if (w[0] == "box") g.kind = RuleKind::Box;
    else if (w[0] == "block") g.kind = RuleKind::Block;
    else if (w[0] == "shade") g.kind = RuleKind::Shade;
    else fail(pos, "unknown rule '" + std::string(w[0]) + "' (blank, box, block, shade or BASE + MARK)");
    return;
  }
  if (w.size() == 3 && w[1] == "+") {
    const auto base = parseBase(w[0]);
    if (!base) fail(pos, "base glyph '" + std::string(w[0]) + "' is neither 0xNN nor a code page 437 character");
    g.kind = RuleKind::Compose;
    g.base = *base;
    // The name is stored unchecked, so a mark may be defined further down or in another sheet.
    g.mark = std::string(w[2]);
    return;
  }
  fail(pos, "cannot read rule '" + std::string(rule) + "' (blank, box, block, shade or BASE + MARK)");
}

GlyphEntry parseGlyph(const Block& b, uint8_t code, std::string_view name, const SheetLayout& layout) {
  GlyphEntry g;
  g.code = code;
  g.name = std::string(name);
  g.pos = b.pos;
  checkName(b.pos, code, name);
  // The first line alone decides between a rule and a bitmap. A rule entry returns with rows and
  // pattern empty and width at its default of 8.
  if (!b.lines.empty() && b.lines.front().second.starts_with('=')) {
    if (b.lines.size() != 1) fail({b.pos.file, b.lines[1].first}, "a rule line stands alone in its block");
    parseRule(g, {b.pos.file, b.lines.front().first}, trimBlanks(b.lines.front().second.substr(1)));
    return g;
  }
  checkRowCount(b, layout.height, "glyph " + hex(code));
  // For a height of at least 1, the row count check above guarantees that a first row exists.
  g.width = static_cast<int>(b.lines.front().second.size());
  for (const auto& [line, text] : b.lines) {
    // Differing widths are caught here in proportional sheets; in fixed ones parseRow reports
    // them, as it demands exactly eight characters.
    if (static_cast<int>(text.size()) != g.width && layout.proportional) {
      fail({b.pos.file, line}, "row has " + std::to_string(text.size()) + " characters, the glyph's first " +
                                   std::to_string(g.width));
    }
    g.rows.push_back(parseRow({b.pos.file, line}, text, layout.cells, layout.proportional, nullptr));
    g.pattern.emplace_back(text);
  }
  return g;
}

// A lone "mark" and a malformed code such as "0x4" count as headers too, so they get a header
// message instead of being read as stray rows.
bool isHeader(std::string_view line) {
  return line.starts_with("0x") || line.starts_with("0X") || line.starts_with("mark ") || line == "mark";
}

}  // namespace

std::string describe(const SourcePos& pos) {
  // Without a file name there is no prefix, and fail gives the bare message.
  if (pos.file.empty()) return {};
  return pos.file + ":" + std::to_string(pos.line) + ": ";
}

void fail(const SourcePos& pos, const std::string& message) { throw SheetError(describe(pos) + message); }

Sheet parseSheet(std::string_view text, const std::string& file, int height) {
  return parseSheet(text, file, SheetLayout{height});
}

Sheet parseSheet(std::string_view text, const std::string& file, const SheetLayout& layout) {
  std::vector<Block> blocks;
  bool open = false;
  int lineNo = 0;
  for (const std::string_view raw : splitLines(text)) {
    const std::string_view line = trimBlanks(raw);
    // Counted before any line is skipped, so positions match the file with its comments and blank
    // lines.
    ++lineNo;
    // A comment leaves the block open and may stand between two rows; a blank line closes it, and
    // a row after that is refused until the next header.
    if (line.starts_with(';')) continue;
    if (line.empty()) {
      open = false;
      continue;
    }
    if (isHeader(line)) {
      // A header starts a new block even without a blank line before it.
      blocks.push_back(Block{{file, lineNo}, line, {}});
      open = true;
      continue;
    }
    if (!open) fail({file, lineNo}, "row outside a block (a block starts with '0xNN name' or 'mark name')");
    blocks.back().lines.emplace_back(lineNo, line);
  }

  Sheet sheet;
  for (const Block& b : blocks) {
    const auto w = splitWords(b.header);
    if (w[0] == "mark") {
      if (w.size() != 2) fail(b.pos, "a mark header is 'mark NAME'");
      sheet.marks.push_back(parseMark(b, w[1], layout.height));
      continue;
    }
    const auto code = parseCode(w[0]);
    if (!code) fail(b.pos, "glyph header '" + std::string(w[0]) + "' is not 0xNN");
    // The header was trimmed, so the code sits at its very start and the rest is the name, which
    // may contain blanks or be empty.
    const std::string_view name = trimBlanks(b.header.substr(w[0].size()));
    sheet.glyphs.push_back(parseGlyph(b, *code, name, layout));
  }
  return sheet;
}

}  // namespace kv9::fonts::gen
