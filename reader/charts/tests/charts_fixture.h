#pragma once
// A temporary folder as drive C: with a chdta.dat, and programs run in it on
// a headless PC with a script.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host/headless/headless_run.h"
#include "tests/support/temp_folder.h"

namespace kv9::reader::charts::testing {

class ChartsTest : public ::testing::Test {
 protected:
  void writeFile(const std::string& name, std::string_view content);
  std::string readFile(const std::string& name) const;
  std::string path(const std::string& name) const { return (folder / name).string(); }

  // Runs `main` as a program with the run-time library on a fresh headless
  // PC; `headless` stays for inspection afterwards.
  host::RunResult run(std::string_view script, const std::function<void()>& main);
  // Without a script of its own: the run lasts until the program ends.
  host::RunResult run(const std::function<void()>& main) { return run("wait-exit\n", main); }
  // A program that loads chdta.dat, sets each category's places as given
  // ("" stays not set) and saves them for `voter` into `fileName` with the
  // form's writer.
  host::RunResult saveVotes(const std::vector<std::vector<std::string>>& places, std::string_view voter,
                            const std::string& fileName = "result.txt");

  kv9::tests::TempFolder tempFolder{"charts"};
  const std::filesystem::path& folder = tempFolder.path();
  std::unique_ptr<host::HeadlessRun> headless;
};

// What the menu does before the form: the text screen is started, and the
// reader's text screen entered (yellow on blue, cleared, 80×25 colour text,
// the reader's font).
void StartTextScreen();

// The character and attribute of a screen cell (1-based), read from B800h.
uint8_t CharAt(int column, int row);
uint8_t AttrAt(int column, int row);
std::string ScreenRow(int row, int from = 1, int to = 80);

// The rows of a text dump (UTF-8), without the line ends.
std::vector<std::string> DumpRows(const std::string& file);

// Driver coordinates of a screen cell in text mode.
std::string MouseTo(int column, int row);

}  // namespace kv9::reader::charts::testing
