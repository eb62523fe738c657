// The starter's title screen on any kv9start.scr.

#include <cstddef>
#include <cstdint>
#include <span>

#include "fuzz/fuzz_pc.h"
#include "starter/title_screen.h"

// Stores the fuzzer's bytes as kv9start.scr first, then runs ShowTitleScreen through RunOnPc, so
// the input arrives through that file.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kv9;
  fuzz::WriteDataFile("kv9start.scr", std::span<const uint8_t>(data, size));
  fuzz::RunOnPc(pc::MachineProfile{}, [] { starter::ShowTitleScreen(); });
  return 0;
}
