#pragma once
// Puts the video side of a PC on a machine: the adapter its profile names
// (VGA, EGA or Hercules) and the video BIOS. The first program of a run
// switches the adapter on in its text mode; a program that attaches to its
// parent's devices finds the screen as the parent left it.

#include <memory>

#include "platform/bios/video_bios.h"
#include "platform/machine/hercules.h"
#include "platform/machine/machine.h"
#include "platform/machine/vga.h"

namespace kv9::pc {

class VideoHardware {
 public:
  // `fonts` must outlive the hardware (the BIOS reads its glyphs from them).
  VideoHardware(Machine& machine, const BiosFonts& fonts);
  VideoHardware(const VideoHardware&) = delete;
  VideoHardware& operator=(const VideoHardware&) = delete;

  Vga* vga() { return vga_.get(); }            // null on a Hercules machine
  Hercules* hercules() { return hercules_.get(); }  // null on a VGA or EGA machine
  VideoBios& bios() { return *bios_; }

 private:
  std::unique_ptr<Vga> vga_;
  std::unique_ptr<Hercules> hercules_;
  std::unique_ptr<VideoBios> bios_;
};

std::unique_ptr<VideoHardware> installVideo(Machine& machine, const BiosFonts& fonts);

}  // namespace kv9::pc
