#pragma once
// Every device and service of the standard PC, installed on one machine in
// one place: the keyboard controller with its BIOS, the timer tick, the mouse
// driver (when the profile has one), the video card with its BIOS, the sound
// hardware and DOS.

#include <memory>
#include <optional>

#include "platform/bios/keyboard_bios.h"
#include "platform/bios/mouse_driver.h"
#include "platform/bios/timer_bios.h"
#include "platform/bios/video_bios_install.h"
#include "platform/dos/dos.h"
#include "platform/machine/keyboard.h"
#include "platform/machine/sound_hardware.h"

namespace kv9::pc {
class Machine;
}

namespace kv9::host {

struct PcOptions {
  // The video BIOS's character sets; the PC's own when none are given.
  std::optional<pc::BiosFonts> fonts;
  // DOS for the program; none leaves DOS out (tests of the BIOS alone).
  std::optional<dos::DosSettings> dos;
};

// The PC's own character sets (our BIOS fonts).
pc::BiosFonts standardBiosFonts();

class PcDevices {
 public:
  explicit PcDevices(pc::Machine& machine, PcOptions options = {});
  PcDevices(const PcDevices&) = delete;
  PcDevices& operator=(const PcDevices&) = delete;

  pc::Keyboard& keyboard() { return keyboard_; }
  pc::VideoHardware& video() { return *video_; }
  pc::SoundHardware& sound() { return *sound_; }
  // Null when the PC was built without DOS.
  dos::Dos* dos() { return dos_.get(); }

 private:
  pc::BiosFonts fonts_;
  pc::Keyboard keyboard_;
  pc::TimerBios timer_;
  pc::KeyboardBios keyboardBios_;
  std::unique_ptr<pc::MouseDriver> mouse_;
  std::unique_ptr<pc::VideoHardware> video_;
  std::unique_ptr<pc::SoundHardware> sound_;
  std::unique_ptr<dos::Dos> dos_;
};

}  // namespace kv9::host
