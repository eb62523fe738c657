// chdta.dat into the category list, the vote list, the result file.

#include <string>
#include <vector>

#include "platform/rtl/runtime.h"
#include "platform/rtl/text_file.h"
#include "reader/charts/chart_data.h"
#include "reader/charts/tests/charts_fixture.h"

namespace kv9::reader::charts::testing {
namespace {

// "name: option|option" per category.
std::vector<std::string> LoadedCategories() {
  std::vector<std::string> out;
  // A copy, so the walk moves its own cursor; the cursor of Categories stays where LoadChartData
  // left it, which the load test checks afterwards.
  ChartList categories = Categories;
  for (ListRewind(categories); !ListAtEnd(categories); ListNext(categories)) {
    ChartItem category;
    ListGet(categories, category);
    std::string line = category.text.str() + ":";
    for (ListRewind(category.list); !ListAtEnd(category.list); ListNext(category.list)) {
      ChartItem option;
      ListGet(category.list, option);
      line += " " + option.text.str() + "|";
    }
    out.push_back(line);
  }
  return out;
}

void Load() {
  ListInit(Categories);
  // Any value but 0 would do: it lets the test see that loading resets the offset.
  ScrollOffset = 7;
  LoadChartData();
}

struct LoadCase {
  const char* what;
  std::string file;
  std::vector<std::string> categories;
};

using LoadChartDataTest = ChartsTest;

TEST_F(LoadChartDataTest, HeadersOptionsAndTheEndsOfTheData) {
  // In the expected strings a category without options is just its name and a colon. In the last
  // case the header line has 301 characters: cut to 255 and freed of its marker it leaves 254,
  // while the option has no marker to lose and keeps 255.
  const LoadCase cases[] = {
      {"the first marker is dropped", ">Spiele\r\nDoom\r\nMyst\r\n>Demos\r\nTiefflug\r\n",
       {"Spiele: Doom| Myst|", "Demos: Tiefflug|"}},
      {"whatever the first character is", "Beste Spiele\r\nDoom\r\n", {"este Spiele: Doom|"}},
      {"two headers in a row", ">Leer\r\n>Voll\r\nx\r\n", {"Leer:", "Voll: x|"}},
      {"a file ending after a header loses it", ">A\r\nx\r\n>B\r\n", {"A: x|"}},
      {"also without a line end", ">A\r\nx\r\n>B", {"A: x|"}},
      {"the last option counts without a line end", ">A\r\nx\r\ny", {"A: x| y|"}},
      {"an empty line ends the data", ">A\r\nx\r\n\r\n>B\r\ny\r\n", {"A: x|"}},
      {"a line starting with a space ends them", ">A\r\nx\r\n >B\r\ny\r\n", {"A: x|"}},
      {"an empty file", "", {}},
      {"a first line that is empty", "\r\n>A\r\nx\r\n", {}},
      {"a single header", ">A\r\n", {}},
      {"lines cut to 255 characters", ">" + std::string(300, 'n') + "\r\n" + std::string(300, 'o') + "\r\n>B\r\ny\r\n",
       {std::string(254, 'n') + ": " + std::string(255, 'o') + "|", "B: y|"}},
  };
  for (const LoadCase& c : cases) {
    writeFile("CHDTA.DAT", c.file);
    run([&] {
      Load();
      EXPECT_EQ(LoadedCategories(), c.categories) << c.what;
      EXPECT_EQ(CategoryCount, c.categories.size()) << c.what;
      EXPECT_EQ(ScrollOffset, 0) << c.what;
      ChartItem first;
      // front() needs at least one category, so the cases that load nothing skip this check.
      if (!c.categories.empty()) {
        // Read without a rewind, so this is the item at the cursor the load left. For "Spiele" the
        // expected text is the first 6 + 1 characters of the line, "Spiele:".
        ListGet(Categories, first);
        EXPECT_EQ(first.text.str() + ":", c.categories.front().substr(0, first.text.length() + 1))
            << c.what << ": the list is rewound";
      }
    });
  }
}

TEST_F(LoadChartDataTest, TakesWhatLeavesRoomForTheVotesAndAtMost255Categories) {
  // 300 categories and their votes need more than the heap holds: the load
  // stops whole at a category, with room left for the votes, and says so.
  std::string file;
  for (int i = 1; i <= 300; ++i) file += ">K" + std::to_string(i) + "\r\nopt\r\n";
  writeFile("chdta.dat", file);
  const host::RunResult result = run([] {
    Load();
    const std::vector<std::string> loaded = LoadedCategories();
    EXPECT_TRUE(ChartDataCut);
    EXPECT_GT(CategoryCount, 100);
    // Staying below 255 shows that the heap, not the limit on categories, stopped the load.
    EXPECT_LT(CategoryCount, 255);
    // An ASSERT leaves only the lambda; it also guards the back() below, which needs a loaded
    // category.
    ASSERT_EQ(loaded.size(), CategoryCount);
    // The last category kept must still have its option, which shows that the load did not stop
    // between a header and its options.
    EXPECT_EQ(loaded.back(), "K" + std::to_string(CategoryCount) + ": opt|");
    ListInit(Votes);
    // Built on what the load left of the heap. Running out here would end the program with an
    // error, so the exit code is checked after the run.
    BuildVoteList();
  });
  EXPECT_EQ(result.exitCode, 0) << "the votes fit too";
}

TEST_F(LoadChartDataTest, AMissingFileIsAnInputOutputErrorStop) {
  // This test writes no chdta.dat, so opening it fails with DOS error 2, file not found, and that
  // becomes the exit code.
  const host::RunResult result = run([] { Load(); });
  EXPECT_EQ(result.exitCode, 2);
}

class WriteChartsTest : public ChartsTest {
 protected:
  // Two categories with their places set as given.
  void vote(const std::vector<std::vector<std::string>>& places, std::string_view voter) {
    std::string file;
    for (size_t i = 0; i < places.size(); ++i) file += ">K" + std::to_string(i + 1) + "\r\n";
    // The empty line ends the data and keeps the last header; a file that simply stops after a
    // header loses it, and saveVotes would then find one category too few.
    file += "\r\n";
    writeFile("chdta.dat", file);
    saveVotes(places, voter);
  }

  // `field` comes already padded, because the padding is what the callers check.
  static std::string Line(int k, const std::string& field, int points) {
    return std::to_string(k) + "     " + field + std::string(39, ' ') + std::to_string(points) + "\r\n";
  }
};

TEST_F(WriteChartsTest, PlacesArePaddedTo26UnlessTheyHave25CharactersOrMore) {
  const std::string exactly25 = "Fuenfundzwanzig Zeichen!!";
  const std::string longer = std::string(30, 'L');
  ASSERT_EQ(exactly25.size(), 25u);
  // An empty string leaves a place at "n.s.". The fields cover both sides of the limit: "Doom"
  // gets 22 blanks to reach 26, while the texts of 25 and 30 characters get none. "\x84" is a
  // single character, so that word counts 5 and gets 21.
  vote({{"Doom", exactly25, longer, "", "\x84rger"}, {"", "", "", "", ""}}, "J\x81rgen");
  std::string expected = "    Hier sind die Charts von J\x81rgen\r\n\r\n";
  expected += Line(1, "Doom" + std::string(22, ' '), 5);
  expected += Line(1, exactly25, 4);
  expected += Line(1, longer, 3);
  expected += Line(1, "n.s." + std::string(22, ' '), 2);
  expected += Line(1, "\x84rger" + std::string(21, ' '), 1);
  expected += "\r\n";
  // Place p earns 6 - p points, 5 for the first down to 1 for the fifth, even when it is unset.
  for (int p = 1; p <= 5; ++p) expected += Line(2, "n.s." + std::string(22, ' '), 6 - p);
  expected += "\r\n";
  EXPECT_EQ(readFile("RESULT.TXT"), expected);
}

TEST_F(WriteChartsTest, AnEmptyVoterNameStillWritesTheFirstLine) {
  vote({{"", "", "", "", ""}}, "");
  const std::string text = readFile("RESULT.TXT");
  // Compares everything up to and including the first empty line. Were there none, npos + 4 would
  // wrap to 3 and the short piece would fail the comparison.
  EXPECT_EQ(text.substr(0, text.find("\r\n\r\n") + 4), "    Hier sind die Charts von \r\n\r\n");
}

using VoteListTest = ChartsTest;

TEST_F(VoteListTest, FiveUnsetPlacesPerCategory) {
  // B has no options, yet it must get a vote like the others.
  writeFile("chdta.dat", ">A\r\nx\r\n>B\r\n>C\r\ny\r\n");
  run([] {
    ListInit(Categories);
    LoadChartData();
    ListInit(Votes);
    BuildVoteList();
    int votes = 0;
    for (ListRewind(Votes); !ListAtEnd(Votes); ListNext(Votes), ++votes) {
      ChartItem v;
      ListGet(Votes, v);
      EXPECT_EQ(v.text, "n.s.");
      int places = 0;
      for (ListRewind(v.list); !ListAtEnd(v.list); ListNext(v.list), ++places) {
        ChartItem p;
        ListGet(v.list, p);
        EXPECT_EQ(p.text, "n.s.");
      }
      EXPECT_EQ(places, 5);
    }
    EXPECT_EQ(votes, 3);
  });
}

}  // namespace
}  // namespace kv9::reader::charts::testing
