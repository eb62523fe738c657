/*
 * Builds the devices of one PC on a given machine: the member initializers create the keyboard,
 * timer and keyboard BIOS, then the constructor's body links them and adds video, sound and, where
 * wanted, the mouse driver and DOS.
 */
#include "platform/host/pc_devices.h"

#include "platform/rom_fonts/rom_fonts.h"
#include "platform/machine/machine.h"

namespace kv9::host {

pc::BiosFonts standardBiosFonts() {
  return pc::BiosFonts{rom_fonts::bios8x16(), rom_fonts::bios8x14(), rom_fonts::bios8x8()};
}

PcDevices::PcDevices(pc::Machine& machine, PcOptions options)
    : fonts_(options.fonts.value_or(standardBiosFonts())),
      keyboard_(machine),
      timer_(machine),
      keyboardBios_(machine) {
  keyboard_.setTextSink(&keyboardBios_);
  // Without a mouse driver INT 33h stays at the BIOS's bare IRET.
  if (machine.profile().mouseDriver) mouse_ = std::make_unique<pc::MouseDriver>(machine, keyboard_);
  video_ = pc::installVideo(machine, fonts_);
  sound_ = pc::installSound(machine);
  // `options` is the constructor's own copy, so the settings can be moved out.
  if (options.dos) dos_ = dos::installDos(machine, std::move(*options.dos));
}

}  // namespace kv9::host
