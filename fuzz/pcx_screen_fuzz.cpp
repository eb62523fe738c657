// The menu's picture loader on any PCX file, drawn into the reader's
// graphics screen as the menu draws its background.

#include <cstddef>
#include <cstdint>
#include <span>

#include "fuzz/fuzz_pc.h"
#include "platform/crt/crt.h"
#include "reader/pictures/pcx_screen.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kv9;
  fuzz::WriteDataFile("PICTURE.PCX", std::span<const uint8_t>(data, size));
  fuzz::RunOnPc(pc::MachineProfile{}, [] {
    crt::init();
    reader::pcx_screen::ShowPcxScreen("PICTURE");
  });
  return 0;
}
