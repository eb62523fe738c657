/*
 * Runs test code as the program of a headless PC whose DOS root is the test's folder, so files
 * written from the host are the ones the program opens, and its results can be read back.
 * saveVotes is a ready program body that goes from the data file to a written result. The free
 * functions serve screen tests: they set up text mode, read cells from video memory and build
 * mouse commands for the script.
 */
#include "reader/charts/tests/charts_fixture.h"
#include "reader/shell/enter_text_screen.h"

#include <fstream>

#include "content/fonts/fonts.h"
#include "platform/crt/crt.h"
#include "platform/pc.h"
#include "platform/rtl/runtime.h"
#include "reader/charts/chart_data.h"
#include "reader/charts/charts.h"
#include "platform/rtl/text_file.h"
#include "tests/support/files.h"

namespace kv9::reader::charts::testing {

void ChartsTest::writeFile(const std::string& name, std::string_view content) {
  tests::writeFile(folder / name, content);
}

std::string ChartsTest::readFile(const std::string& name) const { return tests::readFile(folder / name); }

host::RunResult ChartsTest::run(std::string_view script, const std::function<void()>& main) {
  dos::DosSettings settings;
  settings.rootFolder = folder.string();
  settings.programName = "KV9RUN.EXE";
  // Kept in a member, so the machine outlives the run and lasts until the next one replaces it.
  headless = std::make_unique<host::HeadlessRun>(script, nullptr, pc::MachineProfile{},
                                                 host::PcOptions{.fonts = std::nullopt, .dos = settings});
  return headless->runProgram(main);
}

host::RunResult ChartsTest::saveVotes(const std::vector<std::vector<std::string>>& places, std::string_view voter,
                                      const std::string& fileName) {
  return run([&] {
    ListInit(Categories);
    LoadChartData();
    ListInit(Votes);
    BuildVoteList();
    // A mismatch leaves only the lambda, before a result file is created.
    ASSERT_EQ(CategoryCount, places.size());
    ListRewind(Votes);
    for (const auto& set : places) {
      ChartItem v;
      ListGet(Votes, v);
      ListRewind(v.list);
      for (const std::string& text : set) {
        ChartItem place;
        ListGet(v.list, place);
        if (!text.empty()) place.text = text;
        // `v` is a local item, but its list leads to the nodes on the heap, so this changes the
        // vote itself without putting `v` back. The vote's own text stays as it was.
        ListPut(v.list, place);
        ListNext(v.list);
      }
      ListNext(Votes);
    }
    rtl::TextFile out;
    out.assign(rtl::String(fileName));
    out.rewrite();
    EXPECT_EQ(WriteCharts(out, voter), 0);
    out.close();
  });
}

void StartTextScreen() {
  crt::init();
  InitWindows();
  shell::InitTextScreen();
  shell::EnterTextScreen();
}

uint8_t CharAt(int column, int row) {
  // A cell is two bytes, character then attribute, and both positions count from 1: column 1 of
  // row 2 is at (80 + 0) * 2 = 160.
  return pc::peek(0xB800, static_cast<uint16_t>(((row - 1) * 80 + column - 1) * 2));
}

uint8_t AttrAt(int column, int row) {
  return pc::peek(0xB800, static_cast<uint16_t>(((row - 1) * 80 + column - 1) * 2 + 1));
}

std::string ScreenRow(int row, int from, int to) {
  std::string s;
  for (int c = from; c <= to; ++c) s += static_cast<char>(CharAt(c, row));
  return s;
}

std::vector<std::string> DumpRows(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<std::string> rows;
  for (std::string line; std::getline(in, line);) {
    // Binary mode keeps the carriage return that getline leaves at the end of a DOS line.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    rows.push_back(line);
  }
  return rows;
}

std::string MouseTo(int column, int row) {
  // A text cell is 8 units each way: column 11, row 3 gives "mouse 80 16".
  return "mouse " + std::to_string(8 * (column - 1)) + " " + std::to_string(8 * (row - 1));
}

}  // namespace kv9::reader::charts::testing
