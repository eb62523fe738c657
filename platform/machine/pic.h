#pragma once
// The master 8259 interrupt controller at ports 20h/21h: request, mask and
// in-service registers, fixed priority (IRQ 0 highest), non-specific and
// specific end of interrupt.

#include <cstdint>
#include <optional>

#include "platform/machine/ports.h"

namespace kv9::pc {

class Pic : public PortDevice {
 public:
  // The mask the BIOS leaves at boot: timer, keyboard, cascade and floppy
  // enabled; IRQ 3, 4, 5 and 7 masked.
  static constexpr uint8_t kBootMask = 0xB8;

  // An edge on interrupt line `irq` (0-7): the request stays pending until
  // the CPU takes it; further edges meanwhile merge into it.
  void raise(int irq) { irr_ |= static_cast<uint8_t>(1u << irq); }

  // The highest-priority request that is unmasked and not blocked by an
  // interrupt of the same or higher priority in service.
  std::optional<int> nextDeliverable() const;
  // The CPU takes request `irq`: it moves from requested to in service.
  void acknowledge(int irq);

  uint8_t mask() const { return imr_; }
  uint8_t requests() const { return irr_; }
  uint8_t inService() const { return isr_; }

  uint8_t in(uint16_t port) override;
  void out(uint16_t port, uint8_t value) override;

 private:
  uint8_t imr_ = kBootMask;
  uint8_t irr_ = 0;
  uint8_t isr_ = 0;
  bool readIsr_ = false;
  int initWordsLeft_ = 0;  // ICW2-ICW4 still expected on port 21h
};

}  // namespace kv9::pc
