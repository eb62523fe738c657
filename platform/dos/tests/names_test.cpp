/*
 * Checks how DOS names are normalised and how paths are split, without a machine or a disk. The
 * first test feeds single components through a table, the second whole paths, whose parts come
 * back already normalised. Refusals differ: a component yields no value, a path yields an error
 * code.
 */
#include <gtest/gtest.h>

#include "platform/dos/dos_names.h"

namespace kv9::dos {
namespace {

TEST(DosNames, ComponentsAreUpperCasedAndCutTo8Dot3) {
  struct Case {
    const char* in;
    const char* out;  // nullptr: refused
  };
  // "meinecharts.text" loses the end of both parts: eight characters stay before the dot, three
  // after it. Byte 84h becomes 8Eh, so upper-casing reaches beyond ASCII.
  const Case cases[] = {
      {"artikel.dat", "ARTIKEL.DAT"}, {"KV9Menu.PCX", "KV9MENU.PCX"}, {"meinecharts.text", "MEINECHA.TEX"},
      {"noext", "NOEXT"},             {"a.", "A"},                    {"\x84rger.txt", "\x8eRGER.TXT"},
      {"a.b.c", nullptr},             {".dat", nullptr},              {"", nullptr},
      {"a b", nullptr},               {"x?.dat", nullptr},            {"x*", nullptr},
      {"a\"b", nullptr},              {"a|b", nullptr},               {"a\x01", nullptr},
  };
  for (const Case& c : cases) {
    const auto got = normaliseComponent(c.in);
    if (c.out) {
      ASSERT_TRUE(got.has_value()) << c.in;
      EXPECT_EQ(*got, c.out) << c.in;
    } else {
      EXPECT_FALSE(got.has_value()) << c.in;
    }
  }
}

TEST(DosNames, PathsTakeDriveCAndBothSeparators) {
  const DosPath p = parseDosPath("c:/Sub\\dir/file.txt");
  EXPECT_EQ(p.error, DosError::None);
  EXPECT_TRUE(p.absolute);
  EXPECT_EQ(p.folders, (std::vector<std::string>{"SUB", "DIR"}));
  EXPECT_EQ(p.name, "FILE.TXT");

  // ".." stays in the folder list; parsing does not resolve it.
  const DosPath rel = parseDosPath("..\\x");
  EXPECT_FALSE(rel.absolute);
  EXPECT_EQ(rel.folders, (std::vector<std::string>{".."}));

  EXPECT_EQ(parseDosPath("A:\\FILE").error, DosError::PathNotFound);
  // An invalid folder gives PathNotFound, an invalid last component FileNotFound.
  EXPECT_EQ(parseDosPath("bad?\\FILE").error, DosError::PathNotFound);
  EXPECT_EQ(parseDosPath("DIR\\\\FILE").error, DosError::PathNotFound);
  EXPECT_EQ(parseDosPath("DIR\\bad?").error, DosError::FileNotFound);
  EXPECT_EQ(parseDosPath("").error, DosError::FileNotFound);
  // Cut to eight letters this would be a valid name, so the refusal comes from the length of the
  // whole path.
  EXPECT_EQ(parseDosPath(std::string(200, 'A')).error, DosError::PathNotFound);
  EXPECT_EQ(parseDosPath("C:\\").name, "");
}

}  // namespace
}  // namespace kv9::dos
