// The whole form driven by a headless script: votes from the options, a
// typed text, a place changed twice, scrolling, saving, leaving.

#include <string>
#include <vector>

#include "platform/cp437/cp437.h"
#include "reader/charts/charts.h"
#include "reader/charts/tests/charts_fixture.h"

namespace kv9::reader::charts::testing {
namespace {

// Three named categories and 17 more: 20, so that the list scrolls.
std::string TwentyCategories() {
  std::string file =
      ">Beste Spiele\r\nWing Commander III\r\nTheme Park\r\nDie Siedler\r\n"
      ">Beste Demos\r\nSinuswelle\r\nTiefflug\r\nZahnrad\r\n"
      ">Beste Intros\r\nRotor\r\nQuietschgelb\r\n";
  // The list shows 18 rows, so 20 categories leave room for exactly two scroll steps.
  for (int k = 4; k <= 20; ++k) {
    file += ">Kategorie " + std::to_string(k) + "\r\nEins " + std::to_string(k) + "\r\nZwei " + std::to_string(k) + "\r\n";
  }
  return file;
}

class VotingFormTest : public ChartsTest {
 protected:
  // Coordinates are those of the screen, not of the window clicked in; wait-input lets the program
  // finish its answer before the next step.
  std::string click(int column, int row, const char* button = "left") {
    return MouseTo(column, row) + "\nclick " + button + "\nwait-input\n";
  }
  std::string dump(const std::string& name) { return "text " + path(name) + "\n"; }
};

// The script's dumps, as code page 437 rows of 80 characters.
std::vector<std::string> Screen437(const std::string& file) {
  // Umlauts take two bytes in UTF-8 but one in code page 437; only after the conversion does an
  // index into the row match a column.
  std::vector<std::string> rows;
  for (const std::string& row : DumpRows(file)) rows.push_back(cp437::fromUtf8(row));
  return rows;
}

// Both columns are 1-based and included: 67 to 72 gives six characters from index 66.
std::string Cells(const std::string& row, int from, int to) {
  return row.substr(static_cast<size_t>(from - 1), static_cast<size_t>(to - from + 1));
}

std::string ExpectedResult() {
  auto line = [](int k, const std::string& text, int points) {
    std::string field = text;
    // A text shorter than 25 characters is filled up to 26; one of 25 or more stays as it is.
    // "n.s." thus gets 22 blanks before the fixed 39.
    if (field.size() < 25) field.resize(26, ' ');
    return std::to_string(k) + "     " + field + std::string(39, ' ') + std::to_string(points) + "\r\n";
  };
  std::string out = "    Hier sind die Charts von J\x81rgen M\x81ller\r\n\r\n";
  const std::vector<std::vector<std::string>> places = {
      {"Theme Park", "Gr\x94\xE1te \x8Ehre", "n.s.", "n.s.", "n.s."},
      {"Zahnrad", "n.s.", "n.s.", "n.s.", "n.s."},
  };
  for (int k = 1; k <= 20; ++k) {
    for (int p = 1; p <= 5; ++p) {
      // Place 1 earns 5 points and place 5 earns 1. The test of k comes before the lookup because
      // only two categories have votes.
      out += line(k, k <= 2 ? places[static_cast<size_t>(k - 1)][static_cast<size_t>(p - 1)] : "n.s.", 6 - p);
    }
    out += "\r\n";
  }
  return out;
}

TEST_F(VotingFormTest, VotesScrollsSavesAndLeaves) {
  writeFile("chdta.dat", TwentyCategories());
  std::string script = "wait-input\n" + dump("form.txt");
  // Beste Spiele: place 1 from the options, place 2 typed.
  script += click(7, 5) + dump("vote.txt");
  // The choice window opens on the row of the clicked place: from row 7 its title is on row 8, the
  // options on 9-11 and "-> Neueingabe" on 12. Row 10 is therefore Theme Park.
  script += click(30, 7) + dump("choice.txt");
  script += click(40, 10);
  // Place 2 is one row lower and the choice window with it, so "-> Neueingabe" is now on row 13
  // and opens the input dialog.
  script += click(30, 8) + click(40, 13) + dump("input.txt");
  script += "type Größte Ähre\nkey Enter\nwait-input\n" + dump("vote2.txt");
  script += "click right\nwait-input\n" + dump("after.txt");
  // Beste Demos: place 1 twice.
  script += click(7, 6) + click(30, 7) + click(40, 9) + click(30, 7) + click(40, 11) + "click right\nwait-input\n";
  // The second click goes as far as the list can: its first row then shows category 3 and its last
  // one category 20.
  script += click(40, 23) + click(40, 23) + dump("down.txt");
  script += click(40, 4) + dump("up.txt");
  // Saved while the list is scrolled: the file must still hold all 20 categories from the first
  // on, not just the visible ones.
  script += click(15, 3) + "type ergebnis.txt\nkey Enter\nwait-input\ntype Jürgen Müller\nkey Enter\nwait-input\n";
  script += click(68, 3) + "wait-exit\n";
  const host::RunResult result = run(script, [] {
    StartTextScreen();
    RunChartsVoting();
  });
  // Stops here if the run failed, since the dumps and the result may then be missing.
  ASSERT_EQ(result.exitCode, 0) << result.error;
  EXPECT_EQ(readFile("ERGEBNIS.TXT"), ExpectedResult());

  // The form: frame, title, buttons, the list with ":" in column 25.
  const auto form = Screen437(path("form.txt"));
  ASSERT_EQ(form.size(), 25u);
  EXPECT_EQ(form[0], " \xC9" + std::string(75, '\xCD') + "\xBB  ");
  EXPECT_EQ(Cells(form[1], 29, 49), ">>> Charts-voting <<<");
  EXPECT_EQ(Cells(form[2], 12, 22), " Speichern ");
  EXPECT_EQ(Cells(form[2], 67, 72), " Ende ");
  EXPECT_EQ(Cells(form[3], 36, 46), " Scroll up ");
  // Inside the frame are 75 cells: 24 for the name, the colon, four for "n.s." and 46 blanks.
  EXPECT_EQ(form[4], " \xBA" + std::string("Beste Spiele            :n.s.") + std::string(46, ' ') + "\xBA  ");
  EXPECT_EQ(Cells(form[21], 3, 28), "Kategorie 18            :n");
  EXPECT_EQ(Cells(form[22], 35, 47), " Scroll down ");
  EXPECT_EQ(form[23], " \xC8" + std::string(75, '\xCD') + "\xBC  ");

  // The vote window over it, places on its rows 3-7.
  const auto vote = Screen437(path("vote.txt"));
  EXPECT_EQ(Cells(vote[3], 22, 62), "\xC9" + std::string(39, '\xCD') + "\xBB");
  EXPECT_EQ(Cells(vote[4], 22, 62), "\xBA            >Beste Spiele<             \xBA");
  // Place p stands on screen row p + 6, index p + 5, which is why the script clicks rows 7 and 8.
  EXPECT_EQ(Cells(vote[6], 23, 30), "1.:n.s. ");
  EXPECT_EQ(Cells(vote[10], 23, 30), "5.:n.s. ");
  EXPECT_EQ(Cells(vote[13], 22, 62), "\xC8" + std::string(39, '\xCD') + "\xBC");
  EXPECT_EQ(Cells(vote[4], 3, 21), "Beste Spiele       ");

  // The choice window opened from place 1: frame (32, 7)-(77, 13).
  const auto choice = Screen437(path("choice.txt"));
  EXPECT_EQ(Cells(choice[6], 32, 77), "\xC9" + std::string(44, '\xCD') + "\xBB");
  EXPECT_EQ(Cells(choice[7], 33, 76), std::string(15, ' ') + "Beste Spiele" + std::string(17, ' '));
  EXPECT_EQ(Cells(choice[8], 33, 52), "Wing Commander III  ");
  EXPECT_EQ(Cells(choice[10], 33, 45), "Die Siedler  ");
  EXPECT_EQ(Cells(choice[11], 33, 45), "-> Neueingabe");
  EXPECT_EQ(Cells(choice[12], 32, 77), "\xC8" + std::string(44, '\xCD') + "\xBC");

  // The input dialog from the choice window of place 2.
  const auto input = Screen437(path("input.txt"));
  EXPECT_EQ(Cells(input[19], 37, 77), "\xC9" + std::string(39, '\xCD') + "\xBB");
  EXPECT_EQ(Cells(input[20], 44, 68), "Na, was soll's denn sein?");

  const auto vote2 = Screen437(path("vote2.txt"));
  EXPECT_EQ(Cells(vote2[6], 23, 40), "1.:Theme Park     ");
  EXPECT_EQ(Cells(vote2[7], 23, 40), "2.:Gr\x94\xE1te \x8Ehre    ");
  const auto after = Screen437(path("after.txt"));
  // The list shows the vote of place 1 only; the typed text of place 2 is found in the vote window
  // and in the saved file.
  EXPECT_EQ(Cells(after[4], 3, 40), "Beste Spiele            :Theme Park   ");

  // Two down: Beste Intros first, Kategorie 20 last; one up: Beste Demos first.
  const auto down = Screen437(path("down.txt"));
  EXPECT_EQ(Cells(down[4], 3, 14), "Beste Intros");
  EXPECT_EQ(Cells(down[21], 3, 14), "Kategorie 20");
  const auto up = Screen437(path("up.txt"));
  // Zahnrad replaced the option chosen first for the same place, and the vote stays with its
  // category when the list moves.
  EXPECT_EQ(Cells(up[4], 3, 34), "Beste Demos             :Zahnrad");
  EXPECT_EQ(Cells(up[21], 3, 14), "Kategorie 19");
}

}  // namespace
}  // namespace kv9::reader::charts::testing
