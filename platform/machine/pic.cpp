#include "platform/machine/pic.h"

namespace kv9::pc {

std::optional<int> Pic::nextDeliverable() const {
  // Asked at every platform call; mostly nothing is requested.
  if ((irr_ & ~imr_) == 0) return std::nullopt;
  for (int irq = 0; irq < 8; ++irq) {
    const uint8_t bit = static_cast<uint8_t>(1u << irq);
    if (isr_ & bit) return std::nullopt;  // same or lower priority waits for the EOI
    if ((irr_ & bit) && !(imr_ & bit)) return irq;
  }
  return std::nullopt;
}

void Pic::acknowledge(int irq) {
  const uint8_t bit = static_cast<uint8_t>(1u << irq);
  irr_ &= static_cast<uint8_t>(~bit);
  isr_ |= bit;
}

uint8_t Pic::in(uint16_t port) {
  if ((port & 1) == 0) return readIsr_ ? isr_ : irr_;
  return imr_;
}

void Pic::out(uint16_t port, uint8_t value) {
  if ((port & 1) == 0) {
    if (value & 0x10) {  // ICW1: start of initialisation
      imr_ = 0;
      isr_ = 0;
      irr_ = 0;
      initWordsLeft_ = (value & 0x01) ? 3 : 2;
      return;
    }
    if ((value & 0x18) == 0x08) {  // OCW3: select the register read at port 20h
      if (value & 0x02) readIsr_ = (value & 0x01) != 0;
      return;
    }
    // OCW2
    const int command = value >> 5;
    if (command == 1) {  // non-specific EOI: the highest-priority interrupt in service
      for (int irq = 0; irq < 8; ++irq) {
        const uint8_t bit = static_cast<uint8_t>(1u << irq);
        if (isr_ & bit) {
          isr_ &= static_cast<uint8_t>(~bit);
          break;
        }
      }
    } else if (command == 3) {  // specific EOI
      isr_ &= static_cast<uint8_t>(~(1u << (value & 7)));
    }
    return;
  }
  if (initWordsLeft_ > 0) {
    --initWordsLeft_;
    return;
  }
  imr_ = value;
}

}  // namespace kv9::pc
