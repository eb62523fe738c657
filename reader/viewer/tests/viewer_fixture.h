#pragma once
// Runs the viewer on a headless PC over a folder with an artikel.dat, the
// way the reader's menu opens an article, and reads back the script's text
// screens.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host/headless/headless_run.h"
#include "tests/support/temp_folder.h"

namespace kv9::reader::viewer::testing {

// One text screen: 25 rows of 80 code page 437 bytes, and the attributes
// and the blink setting when it was taken.
struct TextScreen {
  std::vector<std::string> rows;
  std::vector<uint8_t> attributes;  // 80 × 25
  bool blinking = true;
  bool cursorOff = false;     // CRT controller cursor start bit 5
  bool pointerShown = false;  // the mouse driver's pointer

  uint8_t attributeAt(int column, int row) const;

  // Row 1-25, columns `first` to `last` (1-based, inclusive).
  std::string at(int row, int first, int last) const;
  std::string row(int r) const { return at(r, 1, 80); }
  // The row without its trailing blanks.
  std::string trimmed(int r) const;
  // Columns 2-9 of the status line: the percentage.
  std::string percentage() const { return at(25, 2, 9); }
};

// "Zeile 1" … "Zeile n-1", then "*Ende*": n lines in the viewer.
std::string NumberedArticle(std::string_view key, int lines);

class ViewerTest : public ::testing::Test {
 protected:
  ViewerTest();
  ~ViewerTest() override;

  // artikel.dat in the folder.
  void WriteArticles(std::string_view bytes);
  // The file name of the nth text screen of a script (0-based).
  std::string TextPath(int n) const;
  TextScreen ReadText(int n) const;

  // Runs `program` on a PC with DOS over the folder, without a script.
  host::RunResult RunProgram(const std::function<void()>& program);
  // The lines LoadArticle lists for `key`, read back from the list's links.
  std::vector<std::string> LoadedLines(std::string_view key);

  // Runs `program` as the reader's process would: the text-screen library
  // started, direct video off (the reader's graphics start-up leaves it so)
  // and the reader's text screen entered.
  host::RunResult RunWithTextScreen(const std::string& script, const std::function<void()>& program);
  // The same with ViewArticle(key, 1Eh) as the program.
  host::RunResult RunViewer(const std::string& script, std::string_view key);

  kv9::tests::TempFolder tempFolder{"viewer"};
  const std::filesystem::path& folder = tempFolder.path();  // a fresh folder for the test's files
  std::filesystem::path root = folder;                      // drive C: of the runs, the folder unless set
  std::string echoed;            // the console text of the runs

 private:
  host::PcOptions Options() const;

  struct Snapshot {
    std::vector<uint8_t> attributes;
    bool blinking = true;
    bool cursorOff = false;
    bool pointerShown = false;
  };
  std::vector<Snapshot> snapshots_;
  friend class ScreenOutputs;
};

// A script may start with "machine mouse=none".

// The reader's text screen: yellow on blue, cleared, page 0, mode 3 and the
// reader's font.
void EnterReaderTextScreen();

}  // namespace kv9::reader::viewer::testing
