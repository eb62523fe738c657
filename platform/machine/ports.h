#pragma once
// The I/O port bus: devices claim port ranges; a port that no device claims
// reads FFh and ignores writes, as on an ISA bus with nothing behind it.

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/machine/types.h"

namespace kv9::pc {

class PortDevice {
 public:
  virtual ~PortDevice() = default;
  virtual uint8_t in(uint16_t port) = 0;
  virtual void out(uint16_t port, uint8_t value) = 0;
  // A program reads `port` again and again, doing nothing else, while
  // (value & mask) == bits: the first machine time from `now` on at which
  // the bits differ by themselves, for a status that can tell (the VGA's
  // vertical retrace); `now` where the device cannot (the program has to
  // look). Lets a wait for a status skip the polling in between.
  virtual Nanos whenBitsDiffer(uint16_t port, uint8_t mask, uint8_t bits, Nanos now) const {
    (void)port, (void)mask, (void)bits;
    return now;
  }
  // A change of a status's value, and the value it had before.
  struct StatusChange {
    Nanos at;
    uint8_t before;
  };
  // A program polls `port` from `now` on (a change of its value at `now`)
  // and, after each change, reads it twice `readCost` apart and then waits
  // for the next change: the last change before `limit` up to which every
  // change came more than `readCost` after the one before, for a status
  // that can tell; none where it cannot, or when there is no such change.
  // Lets such polling skip to just before an event that cuts into it.
  virtual std::optional<StatusChange> lastPolledChange(uint16_t port, Nanos now, Nanos limit, Nanos readCost) const {
    (void)port, (void)now, (void)limit, (void)readCost;
    return std::nullopt;
  }
};

class PortBus {
 public:
  PortBus();
  // Claims ports first..last (inclusive); a later claim overrides an earlier one.
  void map(uint16_t first, uint16_t last, PortDevice* device);
  // Gives up every port `device` still holds.
  void unmap(PortDevice* device);
  // No device on any port.
  void clear();

  uint8_t in(uint16_t port) { return devices_[port] ? devices_[port]->in(port) : 0xFF; }
  void out(uint16_t port, uint8_t value) {
    if (devices_[port]) devices_[port]->out(port, value);
  }
  // The device behind `port`, or nullptr.
  const PortDevice* device(uint16_t port) const { return devices_[port]; }

 private:
  struct Claim {
    uint16_t first, last;
    PortDevice* device;
  };

  std::vector<PortDevice*> devices_;
  // Every claim made, so that unmapping looks at a device's own ports only.
  std::vector<Claim> claims_;
};

}  // namespace kv9::pc
