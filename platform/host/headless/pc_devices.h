#pragma once
// Every device and BIOS service of the standard PC, installed on one machine
// in one place: the keyboard controller, the timer tick, the keyboard BIOS
// and (when the profile has one) the mouse driver.

#include <memory>

#include "platform/bios/keyboard_bios.h"
#include "platform/bios/mouse_driver.h"
#include "platform/bios/timer_bios.h"
#include "platform/machine/keyboard.h"

namespace kv9::pc {
class Machine;
}

namespace kv9::host {

class PcDevices {
 public:
  explicit PcDevices(pc::Machine& machine);
  PcDevices(const PcDevices&) = delete;
  PcDevices& operator=(const PcDevices&) = delete;

  pc::Keyboard& keyboard() { return keyboard_; }

 private:
  pc::Keyboard keyboard_;
  pc::TimerBios timer_;
  pc::KeyboardBios keyboardBios_;
  std::unique_ptr<pc::MouseDriver> mouse_;
};

}  // namespace kv9::host
