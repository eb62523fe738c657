// Every article entry of both menu pages, reached with the keys alone,
// opens a non-empty article whose first line is not blank, and Esc brings
// the menu back: the real kv9run on the headless host.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/headless_folder.h"

namespace {

namespace fs = std::filesystem;

struct Walk {
  std::string script = "wait 2\n";
  int articles = 0;

  // Opens the entry under the bar, dumps the article's screen, goes back.
  void openHere() {
    script += "key Enter\nwait 1\ntext article" + std::to_string(articles++) + ".txt\nkey Esc\nwait 1\n";
  }
  void keys(const char* key, int times) {
    for (int i = 0; i < times; ++i) script += std::string("key ") + key + "\n";
  }
};

std::vector<std::string> rows(const fs::path& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(ReaderWalk, EveryArticleEntryOpensItsArticleWithTheKeysAlone) {
  Walk walk;
  // Page 0, left column: rows 0 and 3-20.
  walk.openHere();
  for (int i = 0; i < 18; ++i) {
    walk.keys("Down", 1);
    walk.openHere();
  }
  // Page 0, right column: rows 0-3, 7-9, 14-16 (Down from row 20 wraps to row 0).
  walk.keys("Down", 1);
  walk.keys("Right", 1);
  walk.openHere();
  for (int i = 0; i < 9; ++i) {
    walk.keys("Down", 1);
    walk.openHere();
  }
  // Page 1, left column: rows 1-16.
  walk.keys("PgDn", 1);
  walk.openHere();
  for (int i = 0; i < 15; ++i) {
    walk.keys("Down", 1);
    walk.openHere();
  }
  // Page 1, right column: the articles in rows 15 down to 8 (row 16 is the imprint).
  walk.keys("Right", 1);
  for (int i = 0; i < 8; ++i) {
    walk.keys("Up", 1);
    walk.openHere();
  }
  walk.script += "mouse 30 195\nclick left\nwait-exit\n";
  ASSERT_EQ(walk.articles, 53);

  kv9::tests::HeadlessFolder reader("article-walk", KV9_MAGAZINE_DIR);
  const fs::path& dir = reader.dir();
  EXPECT_EQ(reader.run("kv9run", walk.script), 0) << "the walk ends with the quit button";

  std::vector<std::string> firstRows;
  for (int i = 0; i < walk.articles; ++i) {
    const auto screen = rows(dir / ("article" + std::to_string(i) + ".txt"));
    ASSERT_EQ(screen.size(), 25u) << "article " << i << " was not on a text screen";
    EXPECT_NE(screen[0].find_first_not_of(' '), std::string::npos) << "article " << i << " starts with a blank line";
    EXPECT_NE(screen[24].find("ESC - Ende"), std::string::npos) << "article " << i << " has no status line";
    firstRows.push_back(screen[0]);
  }
  // Each entry opened its own article, not the one before it again.
  for (size_t i = 1; i < firstRows.size(); ++i) {
    EXPECT_NE(firstRows[i], firstRows[i - 1]) << "articles " << i - 1 << " and " << i;
  }
}

}  // namespace
