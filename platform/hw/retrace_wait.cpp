#include "platform/hw/retrace_wait.h"

#include "platform/pc.h"

namespace kv9::hw {

void waitInRetrace(uint16_t statusPort) {
  while ((pc::portIn(statusPort) & kVerticalRetraceBit) == 0) {
  }
}

void waitRetrace() {
  while (pc::portIn(kInputStatusPort) & kVerticalRetraceBit) {
  }
  waitInRetrace();
}

}  // namespace kv9::hw
