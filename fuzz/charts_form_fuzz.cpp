// The charts voting form on any chdta.dat: the names of categories and
// options are drawn as the reader meets them. The script opens the first
// category's places and its option list, picks an option, scrolls down and
// up, opens the second category's list and leaves with Esc and "Ende".
// A form the clicks did not close (they met another layout or a dialog)
// ends the run when it next waits for input: from there it would only
// poll until the script's limit for an exit, ten minutes of machine time.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "fuzz/fuzz_pc.h"
#include "platform/crt/crt.h"
#include "reader/charts/charts.h"
#include "reader/shell/enter_text_screen.h"

namespace {

// A left click on a text cell (1-based), in the mouse driver's coordinates.
std::string ClickAt(int column, int row) {
  return "mouse " + std::to_string(8 * (column - 1)) + " " + std::to_string(8 * (row - 1)) +
         "\nclick left\nwait-input\n";
}

const std::string& FormScript() {
  static const std::string script = "wait-input\n" + ClickAt(7, 5) + ClickAt(30, 7) + ClickAt(40, 10) +
                                    "click right\nwait-input\n" + ClickAt(40, 23) + ClickAt(40, 23) +
                                    ClickAt(40, 4) + ClickAt(7, 6) + ClickAt(30, 7) +
                                    "key Esc\nwait-input\nkey Esc\nwait-input\n" + ClickAt(68, 3) + "wait-input\nquit\n";
  return script;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kv9;
  fuzz::WriteDataFile("chdta.dat", std::span<const uint8_t>(data, size));
  fuzz::RunOnPc(pc::MachineProfile{}, [] {
    crt::init();
    reader::charts::InitWindows();
    reader::shell::InitTextScreen();
    reader::shell::EnterTextScreen();
    reader::charts::RunChartsVoting();
  }, FormScript());
  return 0;
}
