#pragma once
// A machine with the keyboard controller and the keyboard, timer and mouse
// BIOS installed, and the host's side of the input queue.

#include <gtest/gtest.h>

#include <memory>

#include "platform/bios/keyboard_bios.h"
#include "platform/bios/mouse_driver.h"
#include "platform/bios/timer_bios.h"
#include "platform/machine/keyboard.h"
#include "platform/machine/machine.h"

namespace kv9::pc {

class BiosFixture : public ::testing::Test {
 protected:
  explicit BiosFixture(MachineProfile profile = MachineProfile{})
      : devices(SharedDevices::createPrivate(profile, HostKind::Headless)), machine(devices.block()) {
    machine.memory().write8(0x449, 0x03);  // the video BIOS leaves text mode 3 at power-on
    if (profile.mouseDriver) mouse = std::make_unique<MouseDriver>(machine, keyboard);
  }

  Registers call(uint8_t vector, uint16_t ax, uint16_t bx = 0, uint16_t cx = 0, uint16_t dx = 0) {
    Registers r;
    r.ax = ax;
    r.bx = bx;
    r.cx = cx;
    r.dx = dx;
    machine.interrupt(vector, r);
    return r;
  }
  void pass(Nanos t) { machine.waitUntil(machine.now() + t); }
  void tap(PcKey key, uint8_t character = 0) {
    host.pressKey(key, character);
    host.releaseKey(key);
    pass(100 * kMillisecond);
  }
  // INT 16h function 01h: the next key without taking it, if any.
  std::optional<uint16_t> peekKey(uint8_t function = 0x01) {
    const Registers r = call(0x16, static_cast<uint16_t>(function << 8));
    if (r.zero()) return std::nullopt;
    return r.ax;
  }
  uint16_t readKey(uint8_t function = 0x00) { return call(0x16, static_cast<uint16_t>(function << 8)).ax; }

  SharedDevices devices;
  Machine machine;
  Keyboard keyboard{machine};
  TimerBios timer{machine};
  KeyboardBios keyboardBios{machine};
  std::unique_ptr<MouseDriver> mouse;
  HostInput host{devices.block().input};
};

}  // namespace kv9::pc
