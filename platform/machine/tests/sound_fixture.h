#pragma once
// A headless machine with its sound devices, and the signal it produced.

#include <memory>
#include <vector>

#include "platform/machine/machine.h"
#include "platform/machine/sound_hardware.h"

namespace kv9::pc::testing {

struct SoundMachine {
  explicit SoundMachine(MachineProfile profile = MachineProfile{})
      : devices(SharedDevices::createPrivate(profile, HostKind::Headless)),
        machine(devices.block()),
        sound(installSound(machine)) {}

  SoundState& state() { return devices.block().sound; }

  // Takes every change the signal holds.
  std::vector<SoundChange> drain() {
    std::vector<SoundChange> out;
    while (const SoundChange* c = peekSoundChange(state())) {
      out.push_back(*c);
      popSoundChange(state());
    }
    return out;
  }

  // A DSP write as the programs do it: wait until bit 7 of base + 0Ch reads 0.
  void dspWrite(uint8_t value) {
    const uint16_t port = static_cast<uint16_t>(machine.profile().blasterBase + 0x0C);
    while (machine.in(port) & 0x80) {
    }
    machine.out(port, value);
  }

  // Reset and wait for the answer; true when AAh came.
  bool dspReset() {
    const uint16_t base = machine.profile().blasterBase;
    machine.out(static_cast<uint16_t>(base + 6), 1);
    machine.out(static_cast<uint16_t>(base + 6), 0);
    for (int i = 0; i < 512; ++i) {
      if (machine.in(static_cast<uint16_t>(base + 0x0E)) & 0x80) return machine.in(static_cast<uint16_t>(base + 0x0A)) == 0xAA;
    }
    return false;
  }

  SharedDevices devices;
  Machine machine;
  std::unique_ptr<SoundHardware> sound;
};

inline MachineProfile blasterAt(uint16_t base) {
  MachineProfile p;
  p.blasterBase = base;
  return p;
}

}  // namespace kv9::pc::testing
