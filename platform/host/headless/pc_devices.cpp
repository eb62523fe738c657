#include "platform/host/headless/pc_devices.h"

#include "platform/machine/machine.h"

namespace kv9::host {

PcDevices::PcDevices(pc::Machine& machine) : keyboard_(machine), timer_(machine), keyboardBios_(machine) {
  // Without a mouse driver INT 33h stays at the BIOS's bare IRET.
  if (machine.profile().mouseDriver) mouse_ = std::make_unique<pc::MouseDriver>(machine, keyboard_);
}

}  // namespace kv9::host
