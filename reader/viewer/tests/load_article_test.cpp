// Reading one article of artikel.dat into the viewer's line list.
#include <ostream>
#include <string>
#include <vector>

#include "platform/rtl/runtime.h"
#include "reader/viewer/tests/viewer_fixture.h"
#include "reader/viewer/viewer_state.h"
#include "reader/viewer/viewer_steps.h"

namespace kv9::reader::viewer::testing {
namespace {

using Lines = std::vector<std::string>;

class LoadArticleTest : public ViewerTest {};

// The marker must equal the whole line, so the variants with a trailing blank and a small z are
// passed over. The search ends at the first full match, which keeps the second "@Zwei>" article
// out of the result.
TEST_F(LoadArticleTest, TakesTheLinesUpToEndeOfTheFirstMatchingMarker) {
  WriteArticles(
      "Vorspann\r\n"
      "@Eins>\r\nerste\r\n*Ende*\r\n"
      "@Zwei> \r\nmit Blank\r\n*Ende*\r\n"  // no trimming: not the key
      "@zwei>\r\nklein\r\n*Ende*\r\n"       // case counts
      "@Zwei>\r\nA\r\n\r\nB\r\n*Ende*\r\n"
      "@Zwei>\r\nzweites Mal\r\n*Ende*\r\n");
  EXPECT_EQ(LoadedLines("@Zwei>"), (Lines{"A", "", "B", ""})) << "the *Ende* line is an empty last line";
  EXPECT_EQ(LoadedLines("@Eins>"), (Lines{"erste", ""})) << "every call reads the file from its beginning";
}

// The doubled CR gives the empty third line. Ctrl+Z hides "danach" and the end line, so the list
// stops at "letzte" without the usual empty last line.
TEST_F(LoadArticleTest, KnowsTheTextFileLineEnds) {
  // CR alone, CR LF, and a Ctrl+Z that ends the file before the end line.
  WriteArticles("@K>\rcr\r\ncrlf\r\rleer\r\nletzte\x1A" "danach\r\n*Ende*\r\n");
  EXPECT_EQ(LoadedLines("@K>"), (Lines{"cr", "crlf", "", "leer", "letzte"}));
}

struct LineCase {
  const char* name;
  std::string fileLine;
  std::string shown;
};

void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

class LineRulesTest : public LoadArticleTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(LineRulesTest, ShowsTheLineAsTheViewerKeepsIt) {
  // The line "nach" behind the tested one shows that the tested line neither swallowed its
  // successor nor split into two.
  WriteArticles("@K>\r\n" + GetParam().fileLine + "\r\nnach\r\n*Ende*\r\n");
  EXPECT_EQ(LoadedLines("@K>"), (Lines{GetParam().shown, "nach", ""}));
}

// Tabs are expanded before the text is cut to 200. In TabsPushPast200, 195 characters, 8 spaces
// and the z make 204, so five spaces stay and the z is lost. In CutAt200 the line has 201
// characters and loses just the z.
INSTANTIATE_TEST_SUITE_P(
    Lines, LineRulesTest,
    ::testing::Values(
        LineCase{"TabIsEightSpaces", "a\tb", "a        b"},
        LineCase{"TabsWithoutStops", "\t\tx\t", std::string(16, ' ') + "x" + std::string(8, ' ')},
        LineCase{"BellIsASpace", "a\x07" "b\x07", "a b "},
        LineCase{"LoneLineFeedAndBackspaceAreSpaces", "a\nb\bc", "a b c"},
        LineCase{"CutAt200", std::string(199, 'x') + "yz", std::string(199, 'x') + "y"},
        LineCase{"TabsPushPast200", std::string(195, 'x') + "\tz", std::string(195, 'x') + std::string(5, ' ')},
        // The file line is read up to 255 characters; the rest is skipped, not a line of its own.
        LineCase{"LongFileLine", std::string(300, 'q'), std::string(200, 'q')},
        LineCase{"OtherBytesStay", "\xC4\x8E\x99\x9A\xE1\x01", "\xC4\x8E\x99\x9A\xE1\x01"}),
    [](const auto& info) { return info.param.name; });

// The 28-character key is cut to "@ABCDEFGHIJKLMNOPQRS", the at sign and 19 letters. File lines
// are compared whole, so the long marker no longer matches and the short one further down does.
TEST_F(LoadArticleTest, AKeyCountsWithItsFirst20Characters) {
  WriteArticles("@ABCDEFGHIJKLMNOPQRSTUVWXYZ>\r\nlang\r\n*Ende*\r\n@ABCDEFGHIJKLMNOPQRS\r\nkurz\r\n*Ende*\r\n");
  EXPECT_EQ(LoadedLines("@ABCDEFGHIJKLMNOPQRSTUVWXYZ>"), (Lines{"kurz", ""}));
}

// With no match the search runs to the end of the file, and the copy loop then breaks before it
// allocates a node.
TEST_F(LoadArticleTest, AMissingKeyGivesAnEmptyListAndUsesNoHeap) {
  WriteArticles(NumberedArticle("@Da>", 30));
  EXPECT_EQ(LoadedLines("@Fehlt>"), Lines{});
  uint32_t before = 0, after = 0;
  RunProgram([&] {
    ArticleKey = "@Fehlt>";
    before = rtl::maxAvail();
    LoadArticle();
    after = rtl::maxAvail();
  });
  EXPECT_EQ(after, before);
}

// The last case has neither a line end nor a following line: the marker is still read and matched,
// and the copy loop meets the end of the file at once.
TEST_F(LoadArticleTest, AnArticleWithoutEndeStopsAtTheEndOfTheFile) {
  WriteArticles("@A>\r\neins\r\nzwei\r\nletzte ohne Zeilenende");
  EXPECT_EQ(LoadedLines("@A>"), (Lines{"eins", "zwei", "letzte ohne Zeilenende"}));
  WriteArticles("@A>\r\neins\r\n");
  EXPECT_EQ(LoadedLines("@A>"), (Lines{"eins"}));
  WriteArticles("@A>");
  EXPECT_EQ(LoadedLines("@A>"), Lines{}) << "the marker is the file's last line";
}

TEST_F(LoadArticleTest, StopsBeforeALineOnceTheLargestFreeBlockIs300OrLess) {
  WriteArticles(NumberedArticle("@Lang>", 50));
  int32_t count = 0;
  uint32_t left = 0;
  RunProgram([&] {
    // Takes all but about 1000 bytes of the largest block, so memory runs out long before the 50
    // lines do.
    rtl::getMem(rtl::maxAvail() - 1000);
    ArticleKey = "@Lang>";
    // LoadArticle resets LineCount but sets FirstLine only when it creates a first node, so the
    // caller clears it.
    FirstLine = nullptr;
    LoadArticle();
    count = LineCount;
    left = rtl::maxAvail();
  });
  // A node takes 216 bytes of heap: 1000, 784, 568 and 352 free allow one more each.
  EXPECT_EQ(count, 4);
  // 1000 - 4 × 216 = 136, which is under the limit of 300, so a fifth node is not tried.
  EXPECT_EQ(left, 136u);
}

TEST_F(LoadArticleTest, NodesLieOnTheHeapAtRealAddresses) {
  WriteArticles("@K>\r\nText\r\n*Ende*\r\n");
  RunProgram([&] {
    ArticleKey = "@K>";
    // Taken before loading, the mark is the address the first node has to get.
    const pc::FarPtr mark = rtl::markHeap();
    LoadArticle();
    const pc::FarPtr first = rtl::farAddress(FirstLine);
    EXPECT_EQ(first, mark);
    // Length byte and characters, then the next line's far pointer (offset, segment), then the previous one's.
    const pc::FarPtr second = Follow(FirstLine->next) ? rtl::farAddress(Follow(FirstLine->next)) : pc::FarPtr{};
    // The offsets added below follow from the layout: 1 length byte and 200 characters put `next`
    // at 201 and `previous` at 205.
    const uint32_t at = first.linear();
    auto& memory = rtl::Runtime::current().machine().memory();
    EXPECT_EQ(memory.read8(pc::FarPtr::fromLinear(at)), 4);
    EXPECT_EQ(memory.read8(pc::FarPtr::fromLinear(at + 1)), 'T');
    EXPECT_EQ(memory.read16(pc::FarPtr::fromLinear(at + 201)), second.offset);
    EXPECT_EQ(memory.read16(pc::FarPtr::fromLinear(at + 203)), second.segment);
    EXPECT_EQ(memory.read16(pc::FarPtr::fromLinear(at + 205)), 0) << "the first line has no previous one";
    EXPECT_EQ(memory.read16(pc::FarPtr::fromLinear(at + 207)), 0);
    // A node has 209 bytes, and 216 is the next multiple of 8. The second node is the empty line
    // made from "*Ende*".
    EXPECT_EQ(second.linear(), at + 216);
  });
}

}  // namespace
}  // namespace kv9::reader::viewer::testing
