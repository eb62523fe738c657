// The charts' category file on any chdta.dat: loaded, the vote list built
// on it, the result file written and every node given back.

#include <cstddef>
#include <cstdint>
#include <span>

#include "fuzz/fuzz_pc.h"
#include "platform/rtl/text_file.h"
#include "reader/charts/chart_data.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kv9;
  using namespace kv9::reader::charts;
  fuzz::WriteDataFile("chdta.dat", std::span<const uint8_t>(data, size));
  fuzz::RunOnPc(pc::MachineProfile{}, [] {
    ListInit(Categories);
    ScrollOffset = 0;
    LoadChartData();
    ListInit(Votes);
    BuildVoteList();
    rtl::TextFile out;
    out.assign("result.txt");
    out.rewrite();
    (void)WriteCharts(out, "Fuzz");
    out.close();
    FreeChartData();
  });
  return 0;
}
