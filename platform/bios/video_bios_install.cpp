/*
 * Builds the adapter first, because the BIOS takes a pointer to it, and installs the BIOS before
 * the screen is touched. Then it either restores the BIOS data found in the shared device block or
 * sets the starting text mode.
 */
#include "platform/bios/video_bios_install.h"

#include <algorithm>

namespace kv9::pc {

VideoHardware::VideoHardware(Machine& machine, const BiosFonts& fonts) {
  DeviceBlock& devices = machine.devices();
  const VideoAdapter adapter = machine.profile().video;
  if (adapter == VideoAdapter::Hercules) {
    hercules_ = std::make_unique<Hercules>(machine, devices.hercules);
    // The card's character ROM.
    auto& rom = devices.hercules.font;
    const size_t n = std::min(fonts.font8x14.size(), rom.size());
    std::copy_n(fonts.font8x14.begin(), n, rom.begin());
  } else {
    vga_ = std::make_unique<Vga>(machine, devices.vga, adapter == VideoAdapter::Vga);
  }
  bios_ = std::make_unique<VideoBios>(machine, vga_.get(), hercules_.get(), fonts);
  bios_->install();

  // Equipment word bits 4-5: the display the BIOS starts in.
  BiosData data(machine.memory());
  const uint16_t equipment = data.word(bda::kEquipment);
  // 30h stands for a monochrome display and 20h for 80-column colour; the other equipment bits
  // stay as they are.
  data.setWord(bda::kEquipment, static_cast<uint16_t>((equipment & ~0x30) | (hercules_ ? 0x30 : 0x20)));

  if (devices.vga.biosDataValid) {
    bios_->restoreBiosData();
  } else {
    bios_->setMode(hercules_ ? 0x07 : 0x03);
    // This mode set does not pass through the INT 10h service, which would have saved the data by
    // itself.
    bios_->saveBiosData();
  }
}

std::unique_ptr<VideoHardware> installVideo(Machine& machine, const BiosFonts& fonts) {
  return std::make_unique<VideoHardware>(machine, fonts);
}

}  // namespace kv9::pc
