#include "intro/sequence/keys.h"

#include "platform/crt/crt.h"

namespace kv9::intro {

// The text-screen library keeps the pending scan code of an extended key.
bool KeyWaiting() { return crt::keyPressed(); }

uint8_t TakeKey() { return crt::readKey(); }

void ConsumeWaitingKey() {
  if (KeyWaiting()) TakeKey();
}

}  // namespace kv9::intro
