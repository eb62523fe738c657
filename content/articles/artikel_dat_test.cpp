// Reads back the artikel.dat the build wrote into the magazine folder and
// checks it the way the reader will use it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "content/common/output.h"

namespace {

// The keys the menu asks for.
const std::vector<std::string> kMenuKeys = {
    "@Vorwuerg>", "@Rvx>",     "@Comp94>",  "@Coma>",   "@CServe>", "@WC3>",     "@NewAge>",   "@TVTest>",
    "@fido>",     "@Translat>", "@Zocker>", "@Winmap>", "@Profis>", "@DAU>",     "@Vobis>",    "@CDs>",
    "@EMS>",      "@Packer>",  "@Party4>",  "@H&E>",    "@P5>",     "@Arsch>",   "@Fifo>",     "@Strassen>",
    "@Pannen>",   "@Auto1>",   "@Schwert>", "@DSA_K>",  "@PP&P>",   "@Archi9>",  "@Outen>",    "@walhelf>",
    "@Wien>",     "@Heuchler>", "@Teefau>", "@Intaviu>", "@Fans>",  "@True>",    "@Poet>",     "@NWahl>",
    "@Buddha>",   "@Zivi>",    "@Leiden>",  "@Umbo>",   "@Auszug>", "@Lexi>",    "@Sammel>",   "@ChaVor>",
    "@Charts>",   "@Platt>",   "@Anzis>",   "@Koch>",   "@WIR>"};

// Applies the viewer's tab rule without calling expandTabs, so the check does not lean on the code
// that built the file.
std::string shown(const std::string& line) {
  std::string out;
  for (char c : line) out += c == '\t' ? std::string(8, ' ') : std::string(1, c);
  return out;
}

class ArtikelDat : public testing::Test {
 protected:
  // A fatal failure here makes GoogleTest skip the test body, so no test runs on an unset folder.
  void SetUp() override {
    const char* dir = std::getenv("KV9_MAGAZINE_DIR");
    ASSERT_NE(dir, nullptr) << "KV9_MAGAZINE_DIR is not set";
    const kv9::content::Bytes bytes = kv9::content::readFile(std::filesystem::path(dir) / "artikel.dat");
    raw_.assign(bytes.begin(), bytes.end());
  }

  // The file split at CR LF; a line end other than CR LF shows up as a stray byte.
  std::vector<std::string> lines() const {
    std::vector<std::string> out;
    size_t start = 0;
    while (start < raw_.size()) {
      const size_t end = raw_.find("\r\n", start);
      // Text after the last CR LF is kept as a line of its own. A file that ends in CR LF adds no
      // empty line, since start then equals the size and the loop stops.
      if (end == std::string::npos) {
        out.push_back(raw_.substr(start));
        break;
      }
      out.push_back(raw_.substr(start, end - start));
      start = end + 2;
    }
    return out;
  }

  // Each key's lines, between its marker line and "*Ende*".
  std::map<std::string, std::vector<std::string>> articles() const {
    std::map<std::string, std::vector<std::string>> out;
    const std::vector<std::string> all = lines();
    for (size_t i = 0; i < all.size(); ++i) {
      // Lines outside an article that are not keys are passed over here; the counts in the tests
      // bring them to light only if they are end markers.
      if (std::find(kMenuKeys.begin(), kMenuKeys.end(), all[i]) == kMenuKeys.end()) continue;
      std::vector<std::string> body;
      size_t j = i + 1;
      while (j < all.size() && all[j] != "*Ende*") body.push_back(all[j++]);
      // An article that runs to the end of the file without its marker is left out, which makes
      // the map smaller than the key list.
      if (j < all.size()) out[all[i]] = body;
      // Goes on after the end marker, so a key line inside a body does not start another article.
      i = j;
    }
    return out;
  }

  std::string raw_;
};

TEST_F(ArtikelDat, EveryLineEndsInCrLfAndHoldsNoStrayControlCharacters) {
  // On an empty file, size() - 2 would wrap around and substr would throw.
  ASSERT_FALSE(raw_.empty());
  EXPECT_EQ(raw_.substr(raw_.size() - 2), "\r\n");
  for (size_t i = 0; i < raw_.size(); ++i) {
    // Unsigned, so that code page 437 letters such as 84h compare as above 20h and not as negative
    // numbers.
    const auto c = static_cast<unsigned char>(raw_[i]);
    if (c == '\r') {
      ASSERT_TRUE(i + 1 < raw_.size() && raw_[i + 1] == '\n') << "CR without LF at byte " << i;
    } else if (c == '\n') {
      ASSERT_TRUE(i > 0 && raw_[i - 1] == '\r') << "LF without CR at byte " << i;
    } else {
      ASSERT_TRUE(c >= 0x20 || c == '\t') << "control byte " << int(c) << " at byte " << i;
    }
  }
}

TEST_F(ArtikelDat, HoldsEveryMenuKeyExactlyOnceEachClosedByEnde) {
  const std::vector<std::string> all = lines();
  for (const std::string& key : kMenuKeys) {
    EXPECT_EQ(std::count(all.begin(), all.end(), key), 1) << key;
  }
  const auto found = articles();
  // If an article lacks its marker, its body swallows the next key line and that key is missing
  // from the map, even though the count of each key line is still 1.
  EXPECT_EQ(found.size(), kMenuKeys.size());
  EXPECT_EQ(std::count(all.begin(), all.end(), "*Ende*"), static_cast<long>(kMenuKeys.size()));
}

TEST_F(ArtikelDat, ArticlesFitTheViewer) {
  for (const auto& [key, body] : articles()) {
    // Has to stop the test here, because front() on an empty vector is undefined.
    ASSERT_FALSE(body.empty()) << key;
    EXPECT_NE(body.front().find_first_not_of(" \t"), std::string::npos) << key << " starts with a blank line";
    for (const std::string& line : body) {
      EXPECT_LE(shown(line).size(), 200u) << key << ": " << line;
    }
  }
}

TEST_F(ArtikelDat, UsesTabsWideTableLinesAndHasShortAndLongArticles) {
  int tabLines = 0;
  int wideLines = 0;
  // Starts at the largest value so that the first article replaces it. With no articles it stays
  // there and the check against 30 fails.
  size_t shortest = SIZE_MAX;
  size_t longest = 0;
  for (const auto& [key, body] : articles()) {
    for (const std::string& line : body) {
      tabLines += line.find('\t') != std::string::npos;
      // The comparison adds 0 or 1. A tab and 73 other characters make 81 and count as wide.
      wideLines += shown(line).size() > 80;
    }
    shortest = std::min(shortest, body.size());
    longest = std::max(longest, body.size());
  }
  // These limits concern the articles themselves, so an edit to the texts can fail this test while
  // the builder works as before.
  EXPECT_GE(tabLines, 10);
  EXPECT_GE(wideLines, 5);
  EXPECT_LE(shortest, 30u);
  EXPECT_GE(longest, 300u);
}

}  // namespace
