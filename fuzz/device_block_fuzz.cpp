// A child program attaching to an inherited device block (KV9_DEVICE_FD)
// whose contents are anything: the first four input bytes are an offset
// into a block as its parent leaves it (little-endian, taken modulo the
// block's size), the rest is written over the block from there. The block
// is refused, or the child runs on it: the headless host takes up the
// script in it, and a short program sets a video mode, writes text, reads
// keys and the mouse and lets the timer tick.

#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>

#include "fuzz/fuzz_pc.h"
#include "platform/host/headless/headless_host.h"
#include "platform/host/headless/headless_outputs.h"
#include "platform/host/pc_devices.h"
#include "platform/machine/device_block.h"
#include "platform/machine/machine.h"
#include "platform/pc.h"

namespace {

using namespace kv9;

struct NoOutputs : host::HeadlessOutputs {
  void shot(const std::string&) override {}
  void text(const std::string&) override {}
  void record(const std::string&) override {}
};

// What a child does first on any PC: text on the screen, a key, the mouse.
void ChildProgram() {
  pc::Registers r;
  r.ax = 0x0003;
  pc::intr(0x10, r);
  for (const char c : std::string("KV9")) {
    r.ax = static_cast<uint16_t>(0x0E00 | static_cast<uint8_t>(c));
    r.bx = 0x0007;
    pc::intr(0x10, r);
  }
  r.ax = 0x0100;
  pc::intr(0x16, r);
  r.ax = 0x0000;
  pc::intr(0x33, r);
  r.ax = 0x0003;
  pc::intr(0x33, r);
  pc::Machine& machine = pc::Machine::current();
  machine.waitUntil(machine.now() + 100 * pc::kMillisecond);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 4) return -1;
  // The parent's block, made once: headless, with a short script.
  static pc::SharedDevices parent = pc::SharedDevices::createShared(pc::MachineProfile{}, pc::HostKind::Headless);
  static const pc::BiosFonts fonts = host::standardBiosFonts();
  parent.powerOnReset(pc::MachineProfile{});
  host::HeadlessHost::storeScript(parent.block().hostState, fuzz::kShortScript, 0);
  const uint32_t at = (data[0] | data[1] << 8 | data[2] << 16 | uint32_t{data[3]} << 24) % sizeof(pc::DeviceBlock);
  const size_t count = std::min(size - 4, sizeof(pc::DeviceBlock) - at);
  std::memcpy(reinterpret_cast<uint8_t*>(&parent.block()) + at, data + 4, count);

  std::optional<pc::SharedDevices> child;
  try {
    child.emplace(pc::SharedDevices::attach(parent.fd()));
  } catch (const std::runtime_error&) {
    return 0;  // refused
  }
  // The process's machine, on the new block: its address space and port
  // table are made once (mapping them anew for every input cost half the run).
  static pc::Machine machine(parent.block());
  machine.powerOnReset(child->block());
  try {
    host::PcDevices devices(machine, host::PcOptions{.fonts = fonts, .dos = std::nullopt});
    NoOutputs outputs;
    host::HeadlessHost headless(machine, &outputs);
    pc::MachineScope scope(machine);
    ChildProgram();
  } catch (const pc::PowerOff&) {
  } catch (const std::runtime_error&) {
    // refused on the way (a script that does not parse)
  }
  return 0;
}
