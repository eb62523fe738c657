// The intro's picture block loader on any file at any position: the first
// four input bytes are x and y (16-bit, little-endian), the rest the file.

#include <cstddef>
#include <cstdint>
#include <span>

#include "fuzz/fuzz_pc.h"
#include "intro/pictures/pictures.h"
#include "intro/video/block_slots.h"
#include "intro/video/modes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kv9;
  if (size < 4) return 0;
  const auto x = static_cast<int16_t>(data[0] | (data[1] << 8));
  const auto y = static_cast<int16_t>(data[2] | (data[3] << 8));
  fuzz::WriteDataFile("KV9DEMO.BRA", std::span<const uint8_t>(data + 4, size - 4));
  fuzz::RunOnPc(pc::MachineProfile{}, [x, y] {
    intro::video::SetVideoMode(0x13);
    intro::video::ResetBlockSlots();
    intro::pictures::LoadBlockFile(x, y, 2, "kv9demo.bra");
    intro::video::PutBlock(x, y, 2);
  });
  return 0;
}
