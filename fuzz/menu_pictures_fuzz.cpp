// The menu's own pictures on any PCX file: the first input byte chooses
// the menu background (KV9Menu.PCX, which the loader treats apart, with
// the menu page drawn over it) or the imprint (kv9impr.pcx, whose flashing
// colours come from its pixels and palette); the rest is the file. The
// other file is left empty, so the menu redrawn after the imprint stops at
// once.

#include <cstddef>
#include <cstdint>
#include <span>

#include "fuzz/fuzz_pc.h"
#include "fuzz/pcx_budget.h"
#include "platform/crt/crt.h"
#include "reader/shell/enter_text_screen.h"
#include "reader/shell/menu_screen.h"
#include "reader/shell/menu_state.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kv9;
  using namespace kv9::reader::shell;
  if (size == 0) return -1;
  const std::span<const uint8_t> picture(data + 1, size - 1);
  if (!fuzz::WithinDecodeBudget(picture)) return -1;
  const bool imprint = data[0] & 1;
  fuzz::WriteDataFile("KV9Menu.PCX", imprint ? std::span<const uint8_t>{} : picture);
  fuzz::WriteDataFile("kv9impr.pcx", imprint ? picture : std::span<const uint8_t>{});
  MenuPage = 0;
  MenuRow = 0;
  MenuColumn = 0;
  fuzz::RunOnPc(pc::MachineProfile{}, [imprint] {
    crt::init();
    InitTextScreen();
    if (imprint) {
      ShowImprint();
    } else {
      RedrawMenu();
    }
  });
  return 0;
}
