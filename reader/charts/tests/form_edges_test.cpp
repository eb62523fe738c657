// The form at its edges: a long option list, a file that cannot be saved,
// a machine without a mouse, and visits that give their memory back.

#include <filesystem>
#include <string>
#include <vector>

#include "platform/cp437/cp437.h"
#include "platform/rtl/runtime.h"
#include "reader/charts/charts.h"
#include "reader/charts/charts_save.h"
#include "reader/charts/tests/charts_fixture.h"

namespace kv9::reader::charts::testing {
namespace {

class FormEdgesTest : public ChartsTest {
 protected:
  std::string click(int column, int row, const char* button = "left") {
    return MouseTo(column, row) + "\nclick " + button + "\nwait-input\n";
  }
  std::string dump(const std::string& name) { return "text " + path(name) + "\n"; }
  std::vector<std::string> screen(const std::string& name) {
    std::vector<std::string> rows;
    for (const std::string& row : DumpRows(path(name))) rows.push_back(cp437::fromUtf8(row));
    if (rows.size() != 25) ADD_FAILURE() << name << " has " << rows.size() << " rows";
    rows.resize(25, std::string(80, ' '));
    return rows;
  }
  host::RunResult runForm(const std::string& script) {
    return run(script, [] {
      StartTextScreen();
      RunChartsVoting();
    });
  }
  // Speichern, a file name, a voter's name.
  std::string save(const std::string& fileName, const std::string& voter) {
    return click(15, 3) + "type " + fileName + "\nkey Enter\nwait-input\ntype " + voter + "\nkey Enter\nwait-input\n";
  }
};

TEST_F(FormEdgesTest, TwentyOptionsFromPlaceOneFillTheScreenDownToItsLastRow) {
  std::string file = ">Lange Liste\r\n";
  for (int i = 1; i <= 20; ++i) file += "Option " + std::to_string(i) + "\r\n";
  writeFile("chdta.dat", file);
  // The choice window: frame (32, 5)-(77, 26), its inside rows 6-25.
  std::string script = "wait-input\n" + click(7, 5) + click(30, 7) + dump("choice.txt");
  script += click(40, 25) + "click right\nwait-input\n" + dump("form.txt") + click(68, 3) + "wait-exit\n";
  ASSERT_EQ(runForm(script).exitCode, 0);
  const auto choice = screen("choice.txt");
  EXPECT_EQ(choice[4].substr(31, 46), "\xC9" + std::string(44, '\xCD') + "\xBB");
  EXPECT_EQ(choice[6].substr(32, 8), "Option 1");
  EXPECT_EQ(choice[23].substr(32, 9), "Option 18");
  EXPECT_EQ(choice[24].substr(31, 46), "\xBA" + std::string(44, ' ') + "\xBA") << "no \"-> Neueingabe\", no bottom frame";
  EXPECT_EQ(screen("form.txt")[4].substr(2, 35), "Lange Liste             :Option 19 ")
      << "the empty last row picks the 19th option";
}

TEST_F(FormEdgesTest, AFileThatCannotBeWrittenIsReportedAndTheVotesStay) {
  writeFile("chdta.dat", ">Spiele\r\nDoom\r\nMyst\r\n>Demos\r\nTiefflug\r\n");
  writeFile("LOCKED.TXT", "old votes");
  std::filesystem::permissions(folder / "LOCKED.TXT", std::filesystem::perms::owner_read);
  // Place 1 of Spiele: Myst.
  std::string script = "wait-input\n" + click(7, 5) + click(30, 7) + click(40, 10) + "click right\nwait-input\n";
  script += save("bad?name.txt", "Hans") + dump("bad.txt") + click(26, 18);
  script += save("locked.txt", "Hans") + dump("locked.txt") + "key Enter\nwait-input\n";
  script += click(15, 3) + "key Escape\nwait-input\n" + dump("form.txt");
  script += save("good.txt", "Hans") + click(68, 3) + "wait-exit\n";
  const host::RunResult result = runForm(script);
  ASSERT_EQ(result.exitCode, 0) << result.error;

  const auto bad = screen("bad.txt");
  EXPECT_EQ(bad[12].substr(6, 41), "\xC9" + std::string(39, '\xCD') + "\xBB");
  EXPECT_EQ(bad[13].substr(15, 22), "Fehler beim Speichern!");
  EXPECT_EQ(bad[14].substr(8, 36), "Die Datei lie\xE1 sich nicht schreiben.");
  EXPECT_EQ(bad[15].substr(10, 31), "Deine Stimmen bleiben erhalten.");
  EXPECT_EQ(bad[17].substr(24, 4), " OK ");
  const auto locked = screen("locked.txt");
  EXPECT_EQ(locked[13].substr(15, 22), "Fehler beim Speichern!") << "a read-only file is not replaced";
  const auto form = screen("form.txt");
  EXPECT_EQ(form[4].substr(2, 29), "Spiele                  :Myst") << "Esc leaves the dialog, not the form";
  EXPECT_EQ(form[13], std::string(" \xBA") + std::string(75, ' ') + "\xBA  ") << "the message is gone";

  EXPECT_EQ(readFile("LOCKED.TXT"), "old votes");
  EXPECT_EQ(readFile("GOOD.TXT").substr(0, 47), "    Hier sind die Charts von Hans\r\n\r\n1     Myst");
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    EXPECT_EQ(entry.path().filename().string().find("CHARTS$"), std::string::npos) << "a temporary file left";
  }
}

TEST_F(FormEdgesTest, AFullDiskLeavesNoFileAndAnExistingOneReplacedOnlyWhole) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full on this host";
  writeFile("chdta.dat", ">Spiele\r\nDoom\r\n");
  writeFile("RESULT.TXT", "old votes");
  std::filesystem::create_symlink("/dev/full", folder / std::string(kTemporaryName));
  std::string script = "wait-input\n" + save("result.txt", "Hans") + dump("full.txt") + "key Enter\nwait-input\n";
  script += click(68, 3) + "wait-exit\n";
  ASSERT_EQ(runForm(script).exitCode, 0);
  EXPECT_EQ(screen("full.txt")[13].substr(15, 22), "Fehler beim Speichern!");
  EXPECT_EQ(readFile("RESULT.TXT"), "old votes");
}

TEST_F(FormEdgesTest, WithoutAMouseEscLeavesAndEveryVisitGivesItsHeapBack) {
  writeFile("chdta.dat", ">Spiele\r\nDoom\r\nMyst\r\n>Demos\r\nTiefflug\r\n");
  std::string script = "machine mouse=none\n";
  for (int i = 0; i < 5; ++i) script += "wait-input\nkey Escape\n";
  script += "wait-exit\n";
  std::vector<uint32_t> free;
  const host::RunResult result = run(script, [&] {
    StartTextScreen();
    for (int i = 0; i < 5; ++i) {
      RunChartsVoting();
      free.push_back(rtl::memAvail());
    }
  });
  ASSERT_EQ(result.exitCode, 0) << result.error;
  ASSERT_EQ(free.size(), 5u);
  for (uint32_t f : free) EXPECT_EQ(f, free.front());
}

}  // namespace
}  // namespace kv9::reader::charts::testing
