#pragma once
// The sound side of one process's PC: the DMA controller and the PC speaker
// (on every machine) and the Sound Blaster (when the profile has one), all
// feeding the one output signal in the shared device block.

#include <memory>
#include <optional>

#include "platform/machine/dma.h"
#include "platform/machine/sound_blaster.h"
#include "platform/machine/sound_signal.h"
#include "platform/machine/speaker.h"

namespace kv9::pc {

class Machine;

class SoundHardware {
 public:
  // Claims the devices' ports and timing on `machine`; must not outlive it.
  explicit SoundHardware(Machine& machine);
  ~SoundHardware();
  SoundHardware(const SoundHardware&) = delete;
  SoundHardware& operator=(const SoundHardware&) = delete;

  SoundSignal& signal() { return signal_; }
  Dma& dma() { return dma_; }
  Speaker& speaker() { return speaker_; }
  // nullptr on a machine without a Sound Blaster.
  SoundBlaster* blaster() { return blaster_ ? &*blaster_ : nullptr; }

 private:
  Machine& machine_;
  SoundSignal signal_;
  Dma dma_;
  Speaker speaker_;
  std::optional<SoundBlaster> blaster_;
};

// Creates the sound devices for the machine's profile and installs them.
std::unique_ptr<SoundHardware> installSound(Machine& machine);

}  // namespace kv9::pc
