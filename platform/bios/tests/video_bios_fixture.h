/*
 * Gives the video BIOS tests a complete machine for a chosen adapter and a short way to call INT
 * 10h. Calls go through the machine's interrupt, and the accessors then show what they left in the
 * adapter state and the BIOS data area.
 */
#pragma once
// A machine of a given profile with its video hardware and BIOS installed.

#include <memory>

#include "platform/bios/tests/synthetic_fonts.h"
#include "platform/bios/video_bios_install.h"

namespace kv9::pc::testing {

class VideoMachine {
 public:
  explicit VideoMachine(VideoAdapter adapter = VideoAdapter::Vga)
      : devices_(SharedDevices::createPrivate(profileFor(adapter), HostKind::Headless)),
        machine_(devices_.block()),
        video_(installVideo(machine_, fonts_.fonts())) {}

  Machine& machine() { return machine_; }
  DeviceBlock& devices() { return devices_.block(); }
  VgaState& vga() { return devices_.block().vga; }
  HerculesState& hercules() { return devices_.block().hercules; }
  BiosData bios() { return BiosData(machine_.memory()); }

  Registers int10(uint16_t ax, uint16_t bx = 0, uint16_t cx = 0, uint16_t dx = 0) {
    Registers r;
    r.ax = ax;
    r.bx = bx;
    r.cx = cx;
    r.dx = dx;
    machine_.interrupt(0x10, r);
    return r;
  }
  // For calls that also need ES or BP; the caller's registers stay unchanged and can be reused.
  Registers int10(Registers r) {
    machine_.interrupt(0x10, r);
    return r;
  }
  const SyntheticFonts& fonts() const { return fonts_; }

 private:
  static MachineProfile profileFor(VideoAdapter adapter) {
    MachineProfile p;
    p.video = adapter;
    return p;
  }
  // Construction follows this order: the machine needs the device block, and installVideo needs
  // both the machine and the fonts.
  SyntheticFonts fonts_;
  SharedDevices devices_;
  Machine machine_;
  std::unique_ptr<VideoHardware> video_;
};

}  // namespace kv9::pc::testing
