#include "platform/machine/ports.h"

namespace kv9::pc {

PortBus::PortBus() : devices_(0x10000, nullptr) {}

void PortBus::map(uint16_t first, uint16_t last, PortDevice* device) {
  for (uint32_t p = first; p <= last; ++p) devices_[p] = device;
}

void PortBus::unmap(PortDevice* device) {
  for (auto& d : devices_) {
    if (d == device) d = nullptr;
  }
}

}  // namespace kv9::pc
