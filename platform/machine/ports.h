#pragma once
// The I/O port bus: devices claim port ranges; a port that no device claims
// reads FFh and ignores writes, as on an ISA bus with nothing behind it.

#include <cstdint>
#include <vector>

namespace kv9::pc {

class PortDevice {
 public:
  virtual ~PortDevice() = default;
  virtual uint8_t in(uint16_t port) = 0;
  virtual void out(uint16_t port, uint8_t value) = 0;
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
