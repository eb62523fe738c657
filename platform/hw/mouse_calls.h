#pragma once
// The mouse driver's calls (INT 33h) through one register record that the
// caller keeps from call to call. Without a driver INT 33h hands the
// registers back as they went in: reset then reports no driver, and a
// reading gives no button and the position the record last held.

#include <cstdint>

#include "platform/pc.h"

namespace kv9::hw {

struct MouseReading {
  uint16_t buttons = 0;  // bit 0 left, bit 1 right, bit 2 middle
  uint16_t x = 0;        // driver pixels; in text modes 8 per cell
  uint16_t y = 0;
};

class MouseCalls {
 public:
  // Function 0: true when a driver answered (AX = FFFFh).
  bool reset();
  // Functions 1 and 2: the driver's pointer on and off.
  void show();
  void hide();
  // Function 3: buttons and position.
  MouseReading read();
  // Function 4: puts the pointer at (x, y); the driver keeps it in its range.
  void setPosition(uint16_t x, uint16_t y);
  // Functions 7 and 8: the pointer's horizontal, then vertical range.
  void setRange(uint16_t left, uint16_t top, uint16_t right, uint16_t bottom);

 private:
  void call(uint16_t function);

  pc::Registers regs_;
};

}  // namespace kv9::hw
