// The intro's GIF loader on any file, into both shown pages of the
// unchained mode as the last scene loads its picture.

#include <cstddef>
#include <cstdint>
#include <span>

#include "fuzz/fuzz_pc.h"
#include "intro/pictures/pictures.h"
#include "intro/video/modes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kv9;
  fuzz::WriteDataFile("KV9DEMO.END", std::span<const uint8_t>(data, size));
  fuzz::RunOnPc(pc::MachineProfile{}, [] {
    intro::video::EnterModeX();
    intro::pictures::LoadGifToPage("kv9demo.end", 0, 0);
    intro::pictures::LoadGifToPage("kv9demo.end", 0, 16000);
  });
  return 0;
}
