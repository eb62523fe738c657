/*
 * Tests the article file builder and the key list parser on sources held in memory. The refusals
 * of the builder form a table of bad inputs; each runs through messageOf against the shared kKeys,
 * and a part of the resulting message is compared. The remaining tests compare exact output bytes,
 * probe the length limit and call the key list parser directly.
 */
#include "content/articles/article_file.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "content/articles/source_lines.h"

namespace kv9::content {
namespace {

const KeyList kKeys = parseKeyList("keys.lst", "# Menü\n@Eins>\n@Zwei>\n");

// Returns a fixed text when nothing is thrown, so a missing refusal appears in the test output as
// "(no error)".
std::string messageOf(const std::vector<ArticleSource>& sources) {
  try {
    buildArticleFile(kKeys, sources);
  } catch (const SourceError& e) {
    return e.what();
  }
  return "(no error)";
}

TEST(ArticleFile, WritesArticlesInKeyOrderWithMarkersInCodePage437AndCrLf) {
  // The sources come in reverse key order and with different line ends. The blank line inside the
  // second article must survive, while those at its end must go.
  const std::vector<ArticleSource> sources = {
      {"zwei.txt", "@Zwei>\r\nZweiter\r\n"},
      {"eins.txt", "@Eins>\nÄrger über Größe\n\n\tTab\n\n\n"},
  };
  // The literals are split after \x81 and \xE1 because a hex escape would also take in the
  // following 'b' or 'e' as digits.
  EXPECT_EQ(buildArticleFile(kKeys, sources),
            "@Eins>\r\n\x8Erger \x81" "ber Gr\x94\xE1" "e\r\n\r\n\tTab\r\n*Ende*\r\n"
            "@Zwei>\r\nZweiter\r\n*Ende*\r\n");
}

TEST(ArticleFile, AcceptsALineOfExactly200CharactersAfterTabs) {
  // The tab counts as 8, and 8 + 192 = 200, although the line holds only 193 bytes.
  const std::string line = "\t" + std::string(192, 'x');
  EXPECT_NO_THROW(buildArticleFile(kKeys, {{{"a", "@Eins>\n" + line}, {"b", "@Zwei>\nb"}}}));
}

struct BadInput {
  const char* what;
  std::vector<ArticleSource> sources;
  const char* message;  // expected part of the error message
};

class ArticleFileRefuses : public testing::TestWithParam<BadInput> {};

TEST_P(ArticleFileRefuses, WithAMessageNamingFileAndLine) {
  EXPECT_NE(messageOf(GetParam().sources).find(GetParam().message), std::string::npos)
      << messageOf(GetParam().sources);
}

// 150 + 7 × 8 = 206, while the 157 bytes as stored would pass the limit.
const std::string kTooLong = std::string(150, 'x') + "\t\t\t\t\t\t\t";  // 206 shown

// The duplicate and unknown key cases give no "@Zwei>" article and still get their own message,
// because the sources are checked before the key list is walked.
INSTANTIATE_TEST_SUITE_P(
    Cases, ArticleFileRefuses,
    testing::Values(
        BadInput{"typographic quote", {{"a.txt", "@Eins>\nText\n„Zitat“\n"}, {"b", "@Zwei>\nb"}},
                 "a.txt:3: character '„' (U+201E) is not in code page 437"},
        BadInput{"euro sign", {{"a.txt", "@Eins>\n5 €\n"}, {"b", "@Zwei>\nb"}}, "a.txt:2: character '€'"},
        BadInput{"malformed UTF-8", {{"a.txt", "@Eins>\nGr\xF6\xDF" "e\n"}, {"b", "@Zwei>\nb"}}, "a.txt:2: malformed"},
        BadInput{"Ctrl+Z would end the file", {{"a.txt", "@Eins>\nx\x1Ay\n"}, {"b", "@Zwei>\nb"}},
                 "a.txt:2: control character 1Ah at column 2"},
        BadInput{"missing key", {{"a.txt", "@Eins>\nText\n"}}, "keys.lst:3: no article starts with key '@Zwei>'"},
        BadInput{"duplicate key", {{"a.txt", "@Eins>\nA\n"}, {"b.txt", "@Eins>\nB\n"}},
                 "b.txt:1: duplicate key '@Eins>', already given by a.txt"},
        BadInput{"unknown key", {{"a.txt", "@Drei>\nA\n"}}, "a.txt:1: '@Drei>' is not one of the menu's keys"},
        BadInput{"line too long", {{"a.txt", "@Eins>\nA\n" + kTooLong + "\n"}, {"b", "@Zwei>\nb"}},
                 "a.txt:3: line is 206 characters long"},
        BadInput{"line equal to a key", {{"a.txt", "@Eins>\nA\n@Zwei>\n"}, {"b", "@Zwei>\nb"}},
                 "a.txt:3: line '@Zwei>' would be read as a marker line"},
        BadInput{"line equal to the end marker", {{"a.txt", "@Eins>\nA\n*Ende*\nB\n"}, {"b", "@Zwei>\nb"}},
                 "a.txt:3: line '*Ende*'"},
        BadInput{"blank first line", {{"a.txt", "@Eins>\n  \nText\n"}, {"b", "@Zwei>\nb"}},
                 "a.txt:2: the article's first line is blank"},
        BadInput{"no lines", {{"a.txt", "@Eins>\n\n\n"}, {"b", "@Zwei>\nb"}}, "a.txt:1: article without any lines"},
        BadInput{"empty file", {{"a.txt", ""}, {"b", "@Zwei>\nb"}}, "a.txt:1: '' is not one of the menu's keys"}),
    [](const testing::TestParamInfo<BadInput>& info) {
      std::string name;
      // Test names may hold only letters, digits and underscores, so "line equal to a key" becomes
      // "line_equal_to_a_key". The texts must stay distinct after this change.
      for (const char* p = info.param.what; *p != '\0'; ++p) name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
      return name;
    });

TEST(KeyList, SkipsCommentsAndRefusesDuplicatesAndOverlongKeys) {
  const KeyList list = parseKeyList("k", "# Liste\n@Eins>\n\n@Zwei>\n");
  ASSERT_EQ(list.keys.size(), 2u);
  EXPECT_EQ(list.keys[1].text, "@Zwei>");
  EXPECT_EQ(list.keys[1].line, 4);
  EXPECT_THROW(parseKeyList("k", "@Eins>\n@Eins>\n"), SourceError);
  // This key has 25 characters, over the limit of 20.
  EXPECT_THROW(parseKeyList("k", "@EinSehrLangerSchluessel>\n"), SourceError);
  EXPECT_THROW(parseKeyList("k", "# nur Kommentar\n"), SourceError);
}

}  // namespace
}  // namespace kv9::content
