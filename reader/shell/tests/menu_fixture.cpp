/*
 * Runs a piece of the reader on a headless PC, collecting its console text, and decodes pixels
 * from the VGA planes. The run stays in run_ afterwards, so tests can inspect screen and memory
 * until the next RunMenu replaces it.
 */
#include "reader/shell/tests/menu_fixture.h"

#include "platform/crt/crt.h"
#include "platform/dos/console_echo.h"
#include "reader/shell/enter_text_screen.h"
#include "reader/shell/menu_state.h"

namespace kv9::reader::shell {

std::optional<int> MenuFixture::RunMenu(const std::string& script, const std::function<void()>& program,
                                    const pc::MachineProfile& profile) {
  output_.clear();
  dos::setConsoleEchoSink([this](std::string_view text) { output_ += text; });
  dos::DosSettings settings;
  settings.rootFolder = KV9_MAGAZINE_DIR;
  host::PcOptions options;
  options.dos = settings;
  run_ = std::make_unique<host::HeadlessRun>(script, nullptr, profile, options);
  MenuPage = 0;
  MenuRow = 0;
  MenuColumn = 0;
  const host::RunResult result = run_->runProgram([&] {
    crt::init();
    InitTextScreen();
    program();
  });
  // The sink captures this fixture, so it must not outlive the run.
  dos::setConsoleEchoSink({});
  scriptError_ = result.error;
  return result.exitCode;
}

int ScreenColour(const pc::VgaState& vga, int x, int y) {
  const size_t offset = static_cast<size_t>(80 * y + x / 8);
  // The leftmost pixel is the highest bit: (333, 433) is byte 34681, bit 2, in each plane.
  const int bit = 7 - x % 8;
  int colour = 0;
  for (int p = 0; p < 4; ++p) colour |= ((vga.planes[p][offset] >> bit) & 1) << p;
  return colour;
}

}  // namespace kv9::reader::shell
