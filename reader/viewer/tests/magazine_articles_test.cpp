// Every article of the issue's artikel.dat opens in the viewer.
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "reader/viewer/tests/viewer_fixture.h"
#include "reader/viewer/tests/viewer_script.h"
#include "reader/viewer/viewer.h"
#include "reader/viewer/viewer_state.h"

namespace kv9::reader::viewer::testing {
namespace {

// The menu's keys, in menu order.
std::vector<std::string> MenuKeys() {
  std::ifstream in(KV9_ARTICLE_KEYS);
  std::vector<std::string> keys;
  std::string line;
  while (std::getline(in, line)) {
    // getline cuts at LF alone, so a key list with CR LF ends would otherwise keep a CR in each
    // key and match no marker.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Blank lines and lines starting with # are not keys.
    if (!line.empty() && line[0] != '#') keys.push_back(line);
  }
  return keys;
}

TEST(MagazineArticles, TheKeyListNamesTheIssuesArticles) { EXPECT_EQ(MenuKeys().size(), 53u); }

class MagazineArticlesTest : public ViewerTest {};

TEST_F(MagazineArticlesTest, EveryKeyOpensAnArticleThatStartsWithText) {
  const char* magazine = std::getenv("KV9_MAGAZINE_DIR");
  ASSERT_NE(magazine, nullptr) << "KV9_MAGAZINE_DIR is not set";
  // The runs now read artikel.dat from the magazine folder, while the script's text screens still
  // go to the temporary folder.
  root = magazine;
  const std::vector<std::string> keys = MenuKeys();
  ASSERT_FALSE(keys.empty());

  ViewerScript script(folder.string());
  std::vector<int> screens(keys.size());
  // One round per key: take the screen, leave with Esc, then wait until the program asks for input
  // again, which is when the next article is up.
  for (int& screen : screens) script.Text(screen).Line("key Esc").Line("wait-input");
  std::vector<int32_t> counts;
  const host::RunResult result = RunWithTextScreen(script.Line("wait-exit").str(), [&] {
    for (const std::string& key : keys) {
      ViewArticle(key, 0x1E);
      // LineCount is read right after the viewer returns, before the next article overwrites it.
      counts.push_back(LineCount);
    }
  });
  ASSERT_EQ(result.exitCode, 0) << result.error;
  // Guards the indexing of `counts` in the loop below.
  ASSERT_EQ(counts.size(), keys.size());

  for (size_t i = 0; i < keys.size(); ++i) {
    SCOPED_TRACE(keys[i]);
    const TextScreen s = ReadText(screens[i]);
    EXPECT_GT(counts[i], 1) << "more than the *Ende* line";
    EXPECT_NE(s.trimmed(1), "") << "the first line is not blank";
    EXPECT_EQ(s.at(25, 70, 79), "ESC - Ende");
    EXPECT_EQ(s.percentage(), "   0 %  ");
  }
}

}  // namespace
}  // namespace kv9::reader::viewer::testing
