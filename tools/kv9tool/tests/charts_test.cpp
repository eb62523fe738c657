// kv9tool charts tally of result files the reader's own charts form wrote.

#include <gtest/gtest.h>

#include "reader/charts/tests/charts_fixture.h"
#include "tools/kv9tool/tests/tool_run.h"

namespace kv9::tool::testing {
namespace {

using ChartsTally = reader::charts::testing::ChartsTest;

// Five places a category: the first is worth 5 points and the fifth 1. Blank places give nothing,
// so Clara's empty second category leaves Tonfisch at 6.
TEST_F(ChartsTally, SumsThreeResultFilesBestFirstAndSkipsAnythingElse) {
  writeFile("chdta.dat", ">Spiele\r\nDoom\r\nX-Wing\r\n>Musik\r\nTonfisch\r\n\r\n");
  saveVotes({{"Doom", "X-Wing", "", "", ""}, {"Tonfisch", "", "", "", ""}}, "Anna", "a.txt");
  saveVotes({{"X-Wing", "Doom", "", "", ""}, {"", "", "", "", "Tonfisch"}}, "Bernd", "b.txt");
  saveVotes({{"X-Wing", "", "", "", "Doom"}, {"", "", "", "", ""}}, "Clara", "c.txt");
  writeFile("notes.txt", "Einkaufsliste\r\nBrot\r\n");

  // The votes saved as a.txt are looked up as A.TXT, while notes.txt, written directly by the
  // test, keeps its case.
  const ToolRun run = runTool({"charts", "tally", path("A.TXT"), path("B.TXT"), path("C.TXT"), path("notes.txt"), "--out",
                               path("charts.txt")});
  // The skipped file alone makes the exit code 1; the charts are still written from the other
  // three.
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find("notes.txt:1: not a result file of the charts form; skipped"), std::string::npos) << run.err;
  // X-Wing 4 + 5 + 5, Doom 5 + 4 + 1, Tonfisch 5 + 1.
  EXPECT_EQ(readFile("charts.txt"),
            "Charts from 3 result files\n"
            "\nCategory 1\n"
            "  1.   14  X-Wing\n"
            "  2.   10  Doom\n"
            "\nCategory 2\n"
            "  1.    6  Tonfisch\n");
}

}  // namespace
}  // namespace kv9::tool::testing
