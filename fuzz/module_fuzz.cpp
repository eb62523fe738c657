// The background music on any module file: loaded as the menu loads it and
// played for half a second of machine time.

#include <cstddef>
#include <cstdint>
#include <span>

#include "fuzz/fuzz_pc.h"
#include "platform/pc.h"
#include "reader/music/music.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kv9;
  fuzz::WriteDataFile("FUZZ.MOD", std::span<const uint8_t>(data, size));
  fuzz::RunOnPc(pc::MachineProfile{}, [] {
    reader::music::InitMusic();
    if (reader::music::DetectBlaster() == 0) return;
    if (reader::music::PlayModule("FUZZ.MOD", 0x22C, 8000) == reader::music::kModulePlaying) {
      pc::Machine& machine = pc::Machine::current();
      machine.waitUntil(machine.now() + pc::kSecond / 2);
    }
    reader::music::StopMusic();
  });
  return 0;
}
