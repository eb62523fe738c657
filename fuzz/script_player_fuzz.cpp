// The headless host playing any script: a program that takes every key
// from the BIOS and reads the mouse driver for a minute of machine time
// runs while the script plays (its `machine` line choosing the PC). A bad
// script is a ScriptError before anything runs; screenshots, text screens
// and recordings go nowhere.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/fuzz_pc.h"
#include "platform/host/headless/script.h"
#include "platform/pc.h"

namespace {

constexpr kv9::pc::Nanos kProgramTime = 60 * kv9::pc::kSecond;

// Keys and the mouse polled as the reader's menu polls them.
void PollInput() {
  using namespace kv9;
  pc::Machine& machine = pc::Machine::current();
  pc::Registers r;
  r.ax = 0x0000;
  pc::intr(0x33, r);  // reset the mouse driver (nothing without one)
  const pc::Nanos end = machine.now() + kProgramTime;
  while (machine.now() < end) {
    r.ax = 0x0100;
    pc::intr(0x16, r);
    if (!r.zero()) {
      r.ax = 0x0000;
      pc::intr(0x16, r);
    }
    r.ax = 0x0003;
    pc::intr(0x33, r);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kv9;
  const std::string_view script(reinterpret_cast<const char*>(data), size);
  try {
    const host::Script parsed = host::parseScript(script);
    fuzz::RunOnPc(parsed.profile.value_or(pc::MachineProfile{}), PollInput, script);
  } catch (const host::ScriptError&) {
  }
  return 0;
}
