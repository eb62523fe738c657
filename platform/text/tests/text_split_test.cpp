/*
 * Checks splitting and trimming on short literals, mainly at the edges: empty text, nothing but
 * blanks, and carriage returns in places where they must stay.
 */
#include "platform/text/text_split.h"

#include <gtest/gtest.h>

#include <string>

namespace kv9::text {
namespace {

using Lines = std::vector<std::string_view>;

TEST(TextSplit, LinesEndAtEitherLineBreakAndAFinalBreakAddsNone) {
  // The resulting views point into `text`, which the table keeps alive during the comparison.
  const struct {
    std::string text;
    Lines lines;
  } cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\n", {"a"}},
      {"a\r\nb", {"a", "b"}},
      {"\n\nx\n", {"", "", "x"}},
      {"a\rb\n", {"a\rb"}},  // only the carriage return before a line feed goes
      {"tab\t \r\n", {"tab\t "}},
  };
  for (const auto& c : cases) EXPECT_EQ(splitLines(c.text), c.lines) << c.text;
}

TEST(TextSplit, WordsAreSeparatedByRunsOfSpacesAndTabs) {
  EXPECT_EQ(splitWords(""), Lines{});
  EXPECT_EQ(splitWords(" \t "), Lines{});
  EXPECT_EQ(splitWords("\tkey  Space\t1 "), (Lines{"key", "Space", "1"}));
  // A carriage return does not separate words, although trimBlanks() takes it from the back.
  EXPECT_EQ(splitWords("a\r"), Lines{"a\r"});
}

TEST(TextSplit, TrimTakesBlanksFromBothEndsAndACarriageReturnFromTheBack) {
  EXPECT_EQ(trimBlanks(" \t x y \t\r"), "x y");
  EXPECT_EQ(trimBlanks("\rx"), "\rx");
  EXPECT_EQ(trimBlanks("   "), "");
}

}  // namespace
}  // namespace kv9::text
