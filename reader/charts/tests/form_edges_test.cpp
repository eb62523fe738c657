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

// Drives the complete form with scripts and checks it from outside: by dumps of the text screen,
// by the files left in the folder and by the free heap. A test writes its chdta.dat first, joins
// the steps of click, dump and save into one string and runs the form on it. The dumps are taken
// during the run but read after it, so the checks stand behind the run. A step counts on the
// windows the steps before it opened: a click at (30, 7) means place 1 only while the vote window
// is up.
class FormEdgesTest : public ChartsTest {
 protected:
  // The closing wait-input holds the next step back until the program asks for input again;
  // without it a dump could show the screen before the click took effect.
  std::string click(int column, int row, const char* button = "left") {
    return MouseTo(column, row) + "\nclick " + button + "\nwait-input\n";
  }
  std::string dump(const std::string& name) { return "text " + path(name) + "\n"; }
  // Back in code page 437 one byte is one screen cell, so rows[r].substr(c, n) starts at screen
  // row r + 1, column c + 1. A wrong number of rows is reported without ending the test, and the
  // resize keeps the indexes up to 24 valid.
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
    // The wait-input between the two texts keeps the voter's name out of the file name's input:
    // the first Enter must have brought up the second question.
    return click(15, 3) + "type " + fileName + "\nkey Enter\nwait-input\ntype " + voter + "\nkey Enter\nwait-input\n";
  }
};

TEST_F(FormEdgesTest, TwentyOptionsFromPlaceOneFillTheScreenDownToItsLastRow) {
  std::string file = ">Lange Liste\r\n";
  for (int i = 1; i <= 20; ++i) file += "Option " + std::to_string(i) + "\r\n";
  writeFile("chdta.dat", file);
  // The choice window: frame (32, 5)-(77, 26), its inside rows 6-25.
  std::string script = "wait-input\n" + click(7, 5) + click(30, 7) + dump("choice.txt");
  // The title takes row 6, so option n stands on row n + 6, and row 25 means option 19 although
  // nothing is written there. The right click closes the vote window, so that the dump shows the
  // form's list.
  script += click(40, 25) + "click right\nwait-input\n" + dump("form.txt") + click(68, 3) + "wait-exit\n";
  ASSERT_EQ(runForm(script).exitCode, 0);
  const auto choice = screen("choice.txt");
  EXPECT_EQ(choice[4].substr(31, 46), "\xC9" + std::string(44, '\xCD') + "\xBB");
  EXPECT_EQ(choice[6].substr(32, 8), "Option 1");
  EXPECT_EQ(choice[23].substr(32, 9), "Option 18");
  EXPECT_EQ(choice[24].substr(31, 46), "\xBA" + std::string(44, ' ') + "\xBA") << "no \"-> Neueingabe\", no bottom frame";
  // The category's name is filled up to 24 cells before the colon: 11 characters and 13 blanks
  // here.
  EXPECT_EQ(screen("form.txt")[4].substr(2, 35), "Lange Liste             :Option 19 ")
      << "the empty last row picks the 19th option";
}

TEST_F(FormEdgesTest, AFileThatCannotBeWrittenIsReportedAndTheVotesStay) {
  writeFile("chdta.dat", ">Spiele\r\nDoom\r\nMyst\r\n>Demos\r\nTiefflug\r\n");
  writeFile("LOCKED.TXT", "old votes");
  // The typed names are lower case, the files on the host upper case: "locked.txt" must meet this
  // LOCKED.TXT, and "good.txt" is read back below as GOOD.TXT.
  std::filesystem::permissions(folder / "LOCKED.TXT", std::filesystem::perms::owner_read);
  // Place 1 of Spiele: Myst.
  std::string script = "wait-input\n" + click(7, 5) + click(30, 7) + click(40, 10) + "click right\nwait-input\n";
  // The question mark is not allowed in a DOS file name. This message is closed with a click on
  // its OK button, columns 25-28 of row 18; the next one is closed with Enter, so both ways are
  // covered.
  script += save("bad?name.txt", "Hans") + dump("bad.txt") + click(26, 18);
  script += save("locked.txt", "Hans") + dump("locked.txt") + "key Enter\nwait-input\n";
  script += click(15, 3) + "key Escape\nwait-input\n" + dump("form.txt");
  script += save("good.txt", "Hans") + click(68, 3) + "wait-exit\n";
  const host::RunResult result = runForm(script);
  ASSERT_EQ(result.exitCode, 0) << result.error;

  const auto bad = screen("bad.txt");
  EXPECT_EQ(bad[12].substr(6, 41), "\xC9" + std::string(39, '\xCD') + "\xBB");
  // The inside is 39 cells wide from column 8. By the rule of CenterInWindow 22 characters start
  // at (38 + 2 - 22) / 2 = 9, which is screen column 16, index 15.
  EXPECT_EQ(bad[13].substr(15, 22), "Fehler beim Speichern!");
  EXPECT_EQ(bad[14].substr(8, 36), "Die Datei lie\xE1 sich nicht schreiben.");
  EXPECT_EQ(bad[15].substr(10, 31), "Deine Stimmen bleiben erhalten.");
  EXPECT_EQ(bad[17].substr(24, 4), " OK ");
  const auto locked = screen("locked.txt");
  EXPECT_EQ(locked[13].substr(15, 22), "Fehler beim Speichern!") << "a read-only file is not replaced";
  const auto form = screen("form.txt");
  EXPECT_EQ(form[4].substr(2, 29), "Spiele                  :Myst") << "Esc leaves the dialog, not the form";
  // With two categories row 14 of the form is blank, and it is the row on which the message had
  // its first line.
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
  // Writes to /dev/full fail for lack of space. The link puts it under the writer's temporary
  // name, so the failure comes while the new text is written and before RESULT.TXT is replaced.
  std::filesystem::create_symlink("/dev/full", folder / std::string(kTemporaryName));
  std::string script = "wait-input\n" + save("result.txt", "Hans") + dump("full.txt") + "key Enter\nwait-input\n";
  script += click(68, 3) + "wait-exit\n";
  ASSERT_EQ(runForm(script).exitCode, 0);
  EXPECT_EQ(screen("full.txt")[13].substr(15, 22), "Fehler beim Speichern!");
  EXPECT_EQ(readFile("RESULT.TXT"), "old votes");
}

TEST_F(FormEdgesTest, ADeviceNameIsWrittenToDirectlyAndARefusedRenameKeepsTheOldFile) {
  writeFile("chdta.dat", ">Spiele\r\nDoom\r\n");
  writeFile("RESULT.TXT", "old votes");
  // The old file cannot be moved aside: a folder holds the backup name.
  std::filesystem::create_directory(folder / std::string(kBackupName));
  std::string script = "wait-input\n" + save("con", "Hans") + dump("con.txt") + "key Enter\nwait-input\n";
  script += save("result.txt", "Hans") + dump("refused.txt") + "key Enter\nwait-input\n";
  script += click(68, 3) + "wait-exit\n";
  ASSERT_EQ(runForm(script).exitCode, 0);
  // What goes to CON can land anywhere on the screen, so all 25 rows are searched for the message.
  for (const std::string& row : screen("con.txt")) {
    EXPECT_EQ(row.find("Fehler beim Speichern!"), std::string::npos) << "CON is the screen, not a failure";
  }
  EXPECT_EQ(screen("refused.txt")[13].substr(15, 22), "Fehler beim Speichern!");
  EXPECT_EQ(readFile("RESULT.TXT"), "old votes");
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    // The folder under the backup name was made by the test itself and has to stay; other names
    // are checked for leftovers.
    if (name != kBackupName) {
      EXPECT_EQ(name.find("CHARTS$"), std::string::npos) << name << " left";
    }
  }
}

TEST_F(FormEdgesTest, AFileLargerThanTheMemoryLoadsWhatFitsAndSaysSoOnce) {
  struct Case {
    const char* name;
    int categories;
    int options;
  };
  // The heap is used up in two ways: 1200 lines spread over 400 categories, and 3000 options
  // hanging on a single one.
  const Case cases[] = {{"many categories", 400, 2}, {"one huge category", 1, 3000}};
  for (const Case& c : cases) {
    std::string file;
    for (int k = 1; k <= c.categories; ++k) {
      file += ">Kategorie " + std::to_string(k) + "\r\n";
      for (int o = 1; o <= c.options; ++o) file += "Option " + std::to_string(o) + "\r\n";
    }
    writeFile("chdta.dat", file);
    // The script answers the message with one Enter. The clicks after it must reach the form, so a
    // second message would be in their way.
    std::string script = "wait-input\n" + dump("cut.txt") + "key Enter\nwait-input\n" + dump("form.txt");
    script += click(7, 5) + click(30, 7) + click(40, 9) + "click right\nwait-input\n" + click(68, 3) + "wait-exit\n";
    const host::RunResult result = runForm(script);
    ASSERT_EQ(result.exitCode, 0) << c.name << ": " << result.error;
    EXPECT_EQ(screen("cut.txt")[13].substr(9, 34), "Nicht alles passt in den Speicher:") << c.name;
    EXPECT_EQ(screen("form.txt")[4].substr(2, 12), "Kategorie 1 ") << c.name << ": the form stays";
  }
}

TEST_F(FormEdgesTest, ControlCharactersInNamesShowAsSpaces) {
  // The literal is split after \x08 because a hex escape takes all hex digits that follow, and the
  // "e" would become part of it. The 0Ah in "Do om" has no 0Dh before it and must not end the
  // line.
  writeFile("chdta.dat", ">Spi\x08" "ele\x07\r\nDo\x0Aom\r\n>Demos\r\nTiefflug\r\n");
  std::string script = "wait-input\n" + dump("form.txt") + click(7, 5) + click(30, 7) + dump("choice.txt");
  script += click(40, 9) + "click right\nwait-input\n" + click(68, 3) + "wait-exit\n";
  ASSERT_EQ(runForm(script).exitCode, 0);
  const auto form = screen("form.txt");
  EXPECT_EQ(form[4].substr(2, 8), "Spi ele ");
  // Written to the screen as it is, 0Ah would move the cursor down and 08h back, and the rows
  // below would shift.
  EXPECT_EQ(form[5].substr(2, 5), "Demos") << "the next category keeps its row";
  EXPECT_EQ(screen("choice.txt")[8].substr(32, 5), "Do om");
}

TEST_F(FormEdgesTest, WithoutAMouseEscLeavesAndEveryVisitGivesItsHeapBack) {
  writeFile("chdta.dat", ">Spiele\r\nDoom\r\nMyst\r\n>Demos\r\nTiefflug\r\n");
  std::string script = "machine mouse=none\n";
  // One Esc for each visit. Without a driver ReadTextMouse reports no button held, so the waits
  // for a released button end at once.
  for (int i = 0; i < 5; ++i) script += "wait-input\nkey Escape\n";
  script += "wait-exit\n";
  std::vector<uint32_t> free;
  const host::RunResult result = run(script, [&] {
    StartTextScreen();
    for (int i = 0; i < 5; ++i) {
      RunChartsVoting();
      // Measured after each visit, so the first reading is the standard for the other four: memory
      // lost per visit would show as falling values.
      free.push_back(rtl::memAvail());
    }
  });
  ASSERT_EQ(result.exitCode, 0) << result.error;
  ASSERT_EQ(free.size(), 5u);
  for (uint32_t f : free) EXPECT_EQ(f, free.front());
}

}  // namespace
}  // namespace kv9::reader::charts::testing
