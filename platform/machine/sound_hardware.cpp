/*
 * Connects the sound devices to a machine for the lifetime of one object: the constructor
 * registers them for ports and timed events, and the destructor takes them off again. The machine
 * is handed raw pointers to members, which is why the object must stay at one address.
 */
#include "platform/machine/sound_hardware.h"

#include "platform/machine/machine.h"

namespace kv9::pc {

SoundHardware::SoundHardware(Machine& machine)
    : machine_(machine),
      signal_(machine.devices().sound),
      dma_(machine.memory()),
      speaker_(machine.pit(), signal_, [&machine] { return machine.now(); }) {
  PortBus& ports = machine_.ports();
  ports.map(0x00, 0x0F, &dma_);
  for (const uint16_t page : Dma::kPagePorts) ports.map(page, page, &dma_);
  machine_.addTimedDevice(&speaker_);

  const uint16_t base = machine_.profile().blasterBase;
  if (base != 0) {
    blaster_.emplace(machine_, dma_, signal_);
    // Just four single ports are claimed; with base 220h they are 226h, 22Ah, 22Ch and 22Eh.
    ports.map(static_cast<uint16_t>(base + 0x06), static_cast<uint16_t>(base + 0x06), &*blaster_);
    ports.map(static_cast<uint16_t>(base + 0x0A), static_cast<uint16_t>(base + 0x0A), &*blaster_);
    ports.map(static_cast<uint16_t>(base + 0x0C), static_cast<uint16_t>(base + 0x0C), &*blaster_);
    ports.map(static_cast<uint16_t>(base + 0x0E), static_cast<uint16_t>(base + 0x0E), &*blaster_);
    machine_.addTimedDevice(&*blaster_);
  }
}

SoundHardware::~SoundHardware() {
  // This body runs before the members are destroyed, so the machine drops its pointers while the
  // devices still exist.
  if (blaster_) {
    machine_.removeTimedDevice(&*blaster_);
    machine_.ports().unmap(&*blaster_);
  }
  machine_.removeTimedDevice(&speaker_);
  machine_.ports().unmap(&dma_);
}

std::unique_ptr<SoundHardware> installSound(Machine& machine) { return std::make_unique<SoundHardware>(machine); }

}  // namespace kv9::pc
