/*
 * Pins down strings with a length byte and a fixed capacity: storing, appending and inserting cut
 * silently at that capacity, and positions count from one and may lie outside the text.
 */
#include <gtest/gtest.h>

#include "platform/rtl/short_string.h"

namespace kv9::rtl {
namespace {

TEST(ShortString, StoringCutsAtTheDeclaredLength) {
  ShortString<20> key = "@Ein_sehr_langer_Schluessel>";
  EXPECT_EQ(key.length(), 20u);
  EXPECT_EQ(key, "@Ein_sehr_langer_Sch");
  ShortString<200> line = std::string(300, 'x');
  EXPECT_EQ(line.length(), 200u);
  const String full = std::string(300, 'y');
  EXPECT_EQ(full.length(), 255u);
  ShortString<5> shorter = full;
  EXPECT_EQ(shorter, "yyyyy");
  shorter += "zzz";
  EXPECT_EQ(shorter, "yyyyy");
  static_assert(sizeof(ShortString<200>) == 201, "a length byte and 200 characters");
}

TEST(ShortString, ConcatenationAndComparisonWorkOnBytes) {
  const ShortString<10> a = "abc";
  const ShortString<30> b = "abd";
  EXPECT_EQ((a + b).str(), "abcabd");
  EXPECT_EQ(("x" + a).str(), "xabc");
  EXPECT_EQ((String(std::string(250, 'q')) + "0123456789").length(), 255u);
  EXPECT_LT(a, b);
  EXPECT_LT(ShortString<5>("ab"), ShortString<5>("abc"));
  // 0x84 is 132 as an unsigned byte and sorts after "z" (122); as a signed char it would be
  // negative and sort before it.
  EXPECT_GT(ShortString<5>("\x84"), ShortString<5>("z")) << "bytes compare unsigned";
  EXPECT_EQ(a, ShortString<99>("abc"));
  EXPECT_NE(a, "ab");
}

TEST(ShortString, CopyPosDeleteInsertUseOneBasedPositions) {
  EXPECT_EQ(copy("Hallo Welt", 7, 4), "Welt");
  EXPECT_EQ(copy("Hallo", 4, 100), "lo");
  EXPECT_EQ(copy("Hallo", 9, 2), "");
  // Position 0 is not moved up to 1: the result is empty.
  EXPECT_EQ(copy("Hallo", 0, 2), "");
  EXPECT_EQ(pos("lo", "Hallo"), 4u);
  EXPECT_EQ(pos("x", "Hallo"), 0u);
  EXPECT_EQ(pos("", "Hallo"), 0u);

  String s = "a\tb";
  // The tab is at position 2; with it gone, eight spaces go into "ab" at 2, which makes ten
  // characters.
  const size_t tab = pos("\t", s);
  del(s, tab, 1);
  insert("        ", s, tab);
  EXPECT_EQ(s, "a        b");
  del(s, 50, 1);
  EXPECT_EQ(s.length(), 10u);
  ShortString<12> small = "abcdefghij";
  // Ten characters and three more make 13, so with a capacity of 12 the final "j" is lost.
  insert("XYZ", small, 3);
  EXPECT_EQ(small, "abXYZcdefghi") << "an insertion is cut at the capacity";
  EXPECT_EQ(small.at(1), 'a');
  // Position 13 is past the capacity and reads as 0.
  EXPECT_EQ(small.at(13), 0);
  small.set(1, 'Q');
  small.set(40, 'Q');
  EXPECT_EQ(small.at(1), 'Q');
}

}  // namespace
}  // namespace kv9::rtl
