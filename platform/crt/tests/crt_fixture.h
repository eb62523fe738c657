#pragma once
// A machine with video card, video BIOS, keyboard and keyboard BIOS, made
// current, with the text-screen library started on it and its host echo
// caught.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/bios/keyboard_bios.h"
#include "platform/bios/tests/synthetic_fonts.h"
#include "platform/bios/timer_bios.h"
#include "platform/bios/video_bios_install.h"
#include "platform/crt/crt.h"
#include "platform/dos/console_echo.h"
#include "platform/machine/keyboard.h"

namespace kv9::crt::testing {

class CrtFixture : public ::testing::Test {
 protected:
  CrtFixture()
      : devices(pc::SharedDevices::createPrivate(pc::MachineProfile{}, pc::HostKind::Headless)),
        machine(devices.block()),
        video(pc::installVideo(machine, fonts.fonts())) {
    dos::setConsoleEchoSink([this](std::string_view text) { echoed += text; });
    crt::init();
  }
  ~CrtFixture() override { dos::setConsoleEchoSink({}); }

  // A cell of the text screen (1-based column and row, page 0).
  uint8_t charAt(int column, int row) const { return plane(0, column, row); }
  uint8_t attrAt(int column, int row) const { return plane(1, column, row); }
  std::string rowText(int row, int from = 1, int to = 80) const {
    std::string s;
    for (int c = from; c <= to; ++c) s += static_cast<char>(charAt(c, row));
    return s;
  }

  void tap(pc::PcKey key, uint8_t character = 0) {
    host.pressKey(key, character);
    host.releaseKey(key);
    machine.waitUntil(machine.now() + 100 * pc::kMillisecond);
  }

  pc::testing::SyntheticFonts fonts;
  pc::SharedDevices devices;
  pc::Machine machine;
  pc::MachineScope scope{machine};
  std::unique_ptr<pc::VideoHardware> video;
  pc::Keyboard keyboard{machine};
  pc::TimerBios timer{machine};
  pc::KeyboardBios keyboardBios{machine};
  pc::HostInput host{devices.block().input};
  std::string echoed;

 private:
  uint8_t plane(int p, int column, int row) const {
    return devices.block().vga.planes[p][2u * ((row - 1) * 80u + (column - 1))];
  }
};

}  // namespace kv9::crt::testing
