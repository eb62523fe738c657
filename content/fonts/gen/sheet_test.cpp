/*
 * Tests sheet parsing, font building and derivation with small sheets written as strings,
 * comparing the resulting bytes or the error text. Refusals go through errorOf and buildError,
 * which turn a SheetError into its message and return "(accepted)" when nothing is thrown, so a
 * missing refusal shows up as a failed search for the expected text. Font tests need all 256
 * codes, so fullSheet fills in the ones a case does not care about.
 */
#include "content/fonts/gen/font.h"
#include "content/fonts/gen/sheet.h"

#include <gtest/gtest.h>

#include <string>

namespace kv9::fonts::gen {
namespace {

// Glyph sheets with 4-row glyphs keep the cases small.
constexpr int kHeight = 4;

// Only a SheetError is turned into text; another exception type escapes and fails the test by
// itself.
std::string errorOf(const std::string& text) {
  try {
    parseSheet(text, "t.txt", kHeight);
  } catch (const SheetError& e) {
    return e.what();
  }
  return "(accepted)";
}

// One refused sheet. `what` also becomes part of the test's name, so it must be unique and consist
// of letters, digits and spaces.
struct BadSheet {
  const char* what;
  const char* text;
  const char* message;  // expected part of the error, place included
};

const BadSheet kBadSheets[] = {
    {"short row", "0x41 A\n....\n........\n........\n........\n", "t.txt:2: row has 4 characters, expected 8"},
    {"stray character", "0x41 A\n........\n...x....\n........\n........\n", "t.txt:3: unexpected character 'x'"},
    {"keep mark outside a mark", "0x41 A\n........\n---.....\n........\n........\n", "t.txt:3: unexpected character '-'"},
    {"too few rows", "0x41 A\n........\n........\n", "t.txt:1: glyph 0x41 has 2 rows, expected 4"},
    {"too many rows", "0x41 A\n........\n........\n........\n........\n........\n", "has 5 rows, expected 4"},
    {"bad code", "0x4 A\n= blank\n", "t.txt:1: glyph header '0x4' is not 0xNN"},
    {"bad hex", "0xG1 A\n= blank\n", "is not 0xNN"},
    {"wrong symbol", "; comment\n\n0x41 B\n= blank\n", "t.txt:3: glyph 0x41 is named 'B' but its symbol is 'A'"},
    {"unknown rule", "0x41 A\n= squiggle\n", "t.txt:2: unknown rule 'squiggle'"},
    {"unreadable rule", "0x84 ä\n= a plus diaeresis\n", "t.txt:2: cannot read rule"},
    {"bad base", "0x84 ä\n= 0x6 + diaeresis\n", "base glyph '0x6'"},
    {"rule with rows", "0x41 A\n= blank\n........\n", "t.txt:3: a rule line stands alone"},
    {"row before any header", "........\n", "t.txt:1: row outside a block"},
    {"mark without name", "mark\n--------\n--------\n--------\n--------\n", "t.txt:1: a mark header is 'mark NAME'"},
};

class SheetRefusal : public testing::TestWithParam<BadSheet> {};

TEST_P(SheetRefusal, NamesFileLineAndFault) {
  EXPECT_NE(errorOf(GetParam().text).find(GetParam().message), std::string::npos)
      << "got: " << errorOf(GetParam().text);
}

// Test names may not contain spaces, so "short row" becomes short_row.
INSTANTIATE_TEST_SUITE_P(Sheets, SheetRefusal, testing::ValuesIn(kBadSheets), [](const auto& info) {
  std::string name = info.param.what;
  for (char& c : name) c = (c == ' ') ? '_' : c;
  return name;
});

TEST(Sheet, ReadsGlyphsRulesAndMarks) {
  const Sheet s = parseSheet(
      "; a comment\n"
      "0x41 A\n"
      "#......#\n"
      "........\n"
      "........\n"
      "########\n"
      "\n"
      "0x84 ä\n"
      "= A + dots\n"
      "\n"
      "0x20\n"
      "= blank\n"
      "\n"
      "mark dots\n"
      ".#..#...\n"
      "--------\n"
      "--......\n"
      "--------\n",
      "t.txt", kHeight);
  ASSERT_EQ(s.glyphs.size(), 3u);
  EXPECT_EQ(s.glyphs[0].code, 0x41);
  // Leftmost pixel in bit 7: "#......#" is 80h | 01h = 81h.
  EXPECT_EQ(s.glyphs[0].rows, (Glyph{0x81, 0x00, 0x00, 0xFF}));
  EXPECT_EQ(s.glyphs[1].kind, RuleKind::Compose);
  EXPECT_EQ(s.glyphs[1].base, 'A');
  EXPECT_EQ(s.glyphs[1].pos.line, 8);
  EXPECT_EQ(s.glyphs[2].kind, RuleKind::Blank) << "a header may leave out the name";
  ASSERT_EQ(s.marks.size(), 1u);
  EXPECT_EQ(s.marks[0].set, (Glyph{0x48, 0x00, 0x00, 0x00}));
  // The first row has no '-', so it keeps nothing of the base; "--......" keeps the two leftmost
  // pixels, 80h | 40h = C0h.
  EXPECT_EQ(s.marks[0].keep, (Glyph{0x00, 0xFF, 0xC0, 0xFF}));
}

// A proportional sheet with cells of its own: glyphs as wide as drawn.
TEST(Sheet, ProportionalGlyphsKeepTheirWidthAndCells) {
  const SheetLayout layout{kHeight, true, ".#F"};
  const Sheet s = parseSheet("0x41 A\n.F.\n#.#\n###\n#.#\n", "t.txt", layout);
  ASSERT_EQ(s.glyphs.size(), 1u);
  EXPECT_EQ(s.glyphs[0].width, 3);
  EXPECT_EQ(s.glyphs[0].pattern, (std::vector<std::string>{".F.", "#.#", "###", "#.#"}));
  // 'F' is an allowed cell but not ink, so ".F." gives 00h and shows in the pattern alone. Narrow
  // rows are aligned to the left: "#.#" is 80h | 20h = A0h.
  EXPECT_EQ(s.glyphs[0].rows, (Glyph{0x00, 0xA0, 0xE0, 0xA0}));

  const struct {
    const char* text;
    const char* message;
  } bad[] = {
      {"0x41 A\n##\n###\n##\n##\n", "t.txt:3: row has 3 characters, the glyph's first 2"},
      {"0x41 A\n#########\n#########\n#########\n#########\n", "t.txt:2: row has 9 characters, expected 1 to 8"},
      {"0x41 A\n#L\n##\n##\n##\n", "t.txt:2: unexpected character 'L' in row (use '.', '#' or 'F')"},
  };
  // The nine-column case has equal rows, so it passes the comparison with the first row and is
  // stopped by the limit of eight. ADD_FAILURE does not end the test, so the remaining cases still
  // run.
  for (const auto& c : bad) {
    try {
      parseSheet(c.text, "t.txt", layout);
      ADD_FAILURE() << "accepted " << c.text;
    } catch (const SheetError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

// ---- assembling a font ----

// A sheet giving every code: blanks, and one drawn glyph per code so that
// the set passes the blank check.
std::string fullSheet(const std::string& extra, int skipCode = -1, int replaceCode = -1) {
  // The extra blocks go first, so their lines count from 1 and the expected places do not depend
  // on the filler. skipCode and replaceCode have the same effect, leaving a code out of the
  // filler; the second is meant for a code that `extra` supplies.
  std::string text = extra;
  for (int code = 0; code < 256; ++code) {
    if (code == skipCode || code == replaceCode) continue;
    char header[16];
    std::snprintf(header, sizeof header, "0x%02X glyph\n", code);
    text += header;
    // The three blank codes are those checkBlanks lets through. The other filler glyphs have their
    // one pixel in row 1, leaving row 0 free to be cut off in the derivation test.
    text += (code == 0 || code == 0x20 || code == 0xFF) ? "= blank\n\n" : "........\n#.......\n........\n........\n\n";
  }
  return text;
}

std::string buildError(const std::string& text, int height = kHeight) {
  try {
    // checkBlanks runs inside the same try, so a fault from either step comes back as text.
    const Font f = buildFont("test", CellLayout{height, 2, 3}, {parseSheet(text, "t.txt", height)});
    checkBlanks(f);
  } catch (const SheetError& e) {
    return e.what();
  }
  return "(accepted)";
}

TEST(FontBuild, RefusesMissingDuplicateAndMisplacedGlyphs) {
  EXPECT_NE(buildError(fullSheet("", 0x41)).find("test: 1 glyphs missing: 0x41 'A'"), std::string::npos);
  EXPECT_NE(buildError(fullSheet("0x41 A\n= blank\n\n")).find("0x41 'A' is given twice (first at t.txt:1)"),
            std::string::npos);
  // The sheet parses, since the parser does not compare a rule with its code; the refusal comes
  // when the font is built.
  EXPECT_NE(buildError(fullSheet("0x41 A\n= box\n\n", -1, 0x41)).find("t.txt:1: 0x41 'A' is not a box-drawing"),
            std::string::npos);
  EXPECT_NE(buildError(fullSheet("0x84 ä\n= a + nothing\n\n", -1, 0x84)).find("t.txt:1: 0x84 'ä': no mark named 'nothing'"),
            std::string::npos);
  // Both codes are left out of the filler because the extra text defines both: 0x84 is based on
  // 0x85, which is itself composed.
  EXPECT_NE(buildError(fullSheet("0x84 ä\n= 0x85 + m\n\n0x85 à\n= a + m\n\nmark m\n--------\n--------\n--------\n--------\n\n",
                                 0x85, 0x84))
                .find("is composed itself"),
            std::string::npos);
  EXPECT_NE(buildError(fullSheet("0x41 A\n= blank\n\n", -1, 0x41)).find("0x41 'A' is blank; only 00h, 20h and FFh are"),
            std::string::npos);
  // The unchanged filler must pass, which shows that the refusals above come from the altered
  // glyph and not from the filler.
  EXPECT_EQ(buildError(fullSheet("")), "(accepted)");
}

TEST(FontBuild, ComposedGlyphKeepsClearsAndSetsAsItsMarkSays) {
  const std::string text = fullSheet(
      "0x61 a\n"
      "###.....\n"
      "........\n"
      "####....\n"
      "####....\n"
      "\n"
      "0x84 ä\n"
      "= a + dots\n"
      "\n"
      "mark dots\n"
      ".....#.#\n"
      "........\n"
      "--......\n"
      "--------\n",
      0x61, 0x84);
  const Font f = buildFont("test", CellLayout{kHeight, 2, 3}, {parseSheet(text, "t.txt", kHeight)});
  // Each row is (base & keep) | set. Row 0: E0h & 00h | 05h = 05h, so the base is cleared under
  // the dots. Row 2: F0h & C0h = C0h. Row 3 is kept whole as F0h.
  EXPECT_EQ(f.glyphs[0x84], (Glyph{0x05, 0x00, 0xC0, 0xF0}));
  EXPECT_EQ(f.kinds[0x84], RuleKind::Compose);
}

TEST(FontDerive, RefusesToCutOffPixelsUnlessTheGlyphIsDrawnAgain) {
  // 0x41 has a pixel in its top row that a 3-row cell would lose.
  const std::string tallText = fullSheet("0x41 A\n#.......\n........\n.#......\n........\n\n", -1, 0x41);
  const Font tall = buildFont("tall", CellLayout{kHeight, 2, 3}, {parseSheet(tallText, "t.txt", kHeight)});
  try {
    // Going from four rows to three drops the top one, and the line row moves up with it from 2 to
    // 1. The error names the place in the tall sheet, where the glyph with the lost pixel was
    // drawn.
    deriveShorter(tall, "short", CellLayout{3, 1, 3}, 1, {});
    ADD_FAILURE() << "accepted";
  } catch (const SheetError& e) {
    EXPECT_NE(std::string(e.what()).find("t.txt:1: short: 0x41 'A' loses pixels in row 0"), std::string::npos)
        << e.what();
  }
  const Sheet redrawn = parseSheet("0x41 A\n#.......\n.#......\n........\n", "s.txt", 3);
  // With a drawing for the short cell supplied, 0x41 is taken from that sheet and the pixel in the
  // tall glyph's top row no longer matters.
  const Font shorter = deriveShorter(tall, "short", CellLayout{3, 1, 3}, 1, {redrawn});
  EXPECT_EQ(shorter.glyphs[0x41], (Glyph{0x80, 0x40, 0x00}));
  // The filler rows 00h, 80h, 00h, 00h lose the empty first one, which moves the pixel to row 0.
  EXPECT_EQ(shorter.glyphs[0x42], (Glyph{0x80, 0x00, 0x00})) << "other glyphs lose their free top row";
}

}  // namespace
}  // namespace kv9::fonts::gen
