// The intro's ILBM loader on any file, in mode 13h as the scenes load their
// pictures.

#include <cstddef>
#include <cstdint>
#include <span>

#include "fuzz/fuzz_pc.h"
#include "intro/pictures/pictures.h"
#include "intro/video/modes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kv9;
  fuzz::WriteDataFile("KV9DEMO.000", std::span<const uint8_t>(data, size));
  fuzz::RunOnPc(pc::MachineProfile{}, [] {
    intro::video::SetVideoMode(0x13);
    intro::pictures::LoadIffPicture("kv9demo.000", true, true);
  });
  return 0;
}
