// The stand-alone picture viewer on any PCX file: the first input byte
// chooses the adapter (VGA, EGA, Hercules), the rest is PICTURE.PCX.

#include <cstddef>
#include <cstdint>
#include <span>

#include "fuzz/fuzz_pc.h"
#include "fuzz/pcx_budget.h"
#include "reader/pictures/pcx_viewer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kv9;
  const std::span<const uint8_t> input(data, size);
  if (size == 0 || !fuzz::WithinDecodeBudget(input.subspan(1))) return -1;
  constexpr pc::VideoAdapter kAdapters[] = {pc::VideoAdapter::Vga, pc::VideoAdapter::Ega,
                                            pc::VideoAdapter::Hercules};
  pc::MachineProfile profile;
  profile.video = kAdapters[input[0] % 3];
  fuzz::WriteDataFile("PICTURE.PCX", input.subspan(1));
  fuzz::RunOnPc(profile, [] { reader::ViewPcxPicture("PICTURE.PCX"); });
  return 0;
}
