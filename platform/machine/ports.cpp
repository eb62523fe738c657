/*
 * Keeps one device pointer per port for direct lookup, plus a claim list that lets clearing and
 * unmapping visit just the claimed ranges.
 */
#include "platform/machine/ports.h"

#include <algorithm>

namespace kv9::pc {

PortBus::PortBus() : devices_(0x10000, nullptr) {}

void PortBus::clear() {
  // Every port that holds a device got it by a claim.
  for (const Claim& claim : claims_) std::fill(devices_.begin() + claim.first, devices_.begin() + claim.last + 1, nullptr);
  claims_.clear();
}

void PortBus::map(uint16_t first, uint16_t last, PortDevice* device) {
  // The counter is wider than a port number, so the loop still ends when last is FFFFh.
  for (uint32_t p = first; p <= last; ++p) devices_[p] = device;
  claims_.push_back(Claim{first, last, device});
}

void PortBus::unmap(PortDevice* device) {
  for (const Claim& claim : claims_) {
    if (claim.device != device) continue;
    for (uint32_t p = claim.first; p <= claim.last; ++p) {
      // A later claim may have taken this port over.
      if (devices_[p] == device) devices_[p] = nullptr;
    }
  }
  std::erase_if(claims_, [device](const Claim& claim) { return claim.device == device; });
}

}  // namespace kv9::pc
