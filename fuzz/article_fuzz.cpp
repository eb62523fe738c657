// The article viewer on any artikel.dat: the input's first line is the key
// the viewer is opened with, the rest is the file. The script scrolls the
// article to its end, back up by a page and sideways, then
// leaves with Esc (each key redraws the page, the bulk of a run's time).

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "fuzz/fuzz_pc.h"
#include "platform/crt/crt.h"
#include "platform/pc.h"
#include "reader/viewer/viewer.h"

namespace {

constexpr std::string_view kScrollScript =
    "wait 0.2\nkey End\nkey PgUp\nkey Right\nkey Esc\nwait 1\nquit\n";

// The reader's text screen: mode 3, yellow on blue, cleared.
void EnterTextScreen() {
  using namespace kv9;
  crt::init();
  crt::setDirectVideo(false);
  pc::Registers r;
  r.ax = 0x0003;
  pc::intr(0x10, r);
  crt::textColor(crt::kYellow);
  crt::textBackground(crt::kBlue);
  crt::clrScr();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kv9;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const size_t newline = input.find('\n');
  if (newline == std::string_view::npos) return -1;
  const std::string key(input.substr(0, newline));
  fuzz::WriteDataFile("artikel.dat", std::span<const uint8_t>(data + newline + 1, size - newline - 1));
  fuzz::RunOnPc(pc::MachineProfile{}, [&] {
    EnterTextScreen();
    reader::viewer::ViewArticle(key, 0x1E);
  }, kScrollScript);
  return 0;
}
