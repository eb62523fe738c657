/*
 * Waits for the retrace bit to clear and then to set, which catches a retrace's beginning.
 */
#include "platform/hw/retrace_wait.h"

#include "platform/pc.h"

namespace kv9::hw {

void waitInRetrace(uint16_t statusPort) { pc::waitForPortBits(statusPort, kVerticalRetraceBit, kVerticalRetraceBit); }

void waitRetrace() {
  pc::waitForPortBits(kInputStatusPort, kVerticalRetraceBit, 0);
  waitInRetrace();
}

}  // namespace kv9::hw
