// kv9tool charts tally of result files the reader's own charts form wrote.

#include <gtest/gtest.h>

#include "platform/host/headless/headless_run.h"
#include "platform/rtl/text_file.h"
#include "reader/charts/chart_data.h"
#include "tests/support/files.h"
#include "tests/support/temp_folder.h"
#include "tools/kv9tool/tests/tool_run.h"

namespace kv9::tool::testing {
namespace {

using namespace kv9::reader::charts;

// The voter's places per category ("" stays not set), saved by the reader's
// form code into `file` in `folder`, which holds a chdta.dat of two categories.
void vote(const kv9::tests::TempFolder& folder, const std::string& file,
          const std::vector<std::vector<std::string>>& places) {
  kv9::tests::writeFile(folder / "chdta.dat", ">Spiele\r\nDoom\r\nX-Wing\r\n>Musik\r\nTonfisch\r\n\r\n");
  dos::DosSettings settings;
  settings.rootFolder = folder.string();
  host::HeadlessRun run("wait-exit\n", nullptr, pc::MachineProfile{}, host::PcOptions{.fonts = std::nullopt, .dos = settings});
  const host::RunResult result = run.runProgram([&] {
    ListInit(Categories);
    LoadChartData();
    ListInit(Votes);
    BuildVoteList();
    ListRewind(Votes);
    for (const auto& set : places) {
      ChartItem v;
      ListGet(Votes, v);
      ListRewind(v.list);
      for (const std::string& text : set) {
        ChartItem place;
        ListGet(v.list, place);
        if (!text.empty()) place.text = text;
        ListPut(v.list, place);
        ListNext(v.list);
      }
      ListNext(Votes);
    }
    rtl::TextFile out;
    out.assign(rtl::String(file));
    out.rewrite();
    WriteCharts(out, "Leser");
    out.close();
  });
  ASSERT_EQ(result.exitCode, 0);
}

TEST(ChartsCommand, SumsThreeResultFilesBestFirstAndSkipsAnythingElse) {
  const kv9::tests::TempFolder folder("kv9tool-charts");
  vote(folder, "a.txt", {{"Doom", "X-Wing", "", "", ""}, {"Tonfisch", "", "", "", ""}});
  vote(folder, "b.txt", {{"X-Wing", "Doom", "", "", ""}, {"", "", "", "", "Tonfisch"}});
  vote(folder, "c.txt", {{"X-Wing", "", "", "", "Doom"}, {"", "", "", "", ""}});
  kv9::tests::writeFile(folder / "notes.txt", "Einkaufsliste\r\nBrot\r\n");
  const std::string files[] = {"A.TXT", "B.TXT", "C.TXT", "notes.txt"};
  std::vector<std::string> args = {"charts", "tally"};
  for (const std::string& f : files) args.push_back((folder / f).string());
  args.insert(args.end(), {"--out", (folder / "charts.txt").string()});

  const ToolRun run = runTool(args);
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find("notes.txt:1: not a result file of the charts form; skipped"), std::string::npos) << run.err;
  // X-Wing 4 + 5 + 5, Doom 5 + 4 + 1, Tonfisch 5 + 1.
  EXPECT_EQ(kv9::tests::readFile(folder / "charts.txt"),
            "Charts from 3 result files\n"
            "\nCategory 1\n"
            "  1.   14  X-Wing\n"
            "  2.   10  Doom\n"
            "\nCategory 2\n"
            "  1.    6  Tonfisch\n");
}

}  // namespace
}  // namespace kv9::tool::testing
