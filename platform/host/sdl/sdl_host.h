#pragma once
// The real-time host's window side: SDL on the main thread (events, frames at
// the display's rate, audio through SDL's callback thread) while the program
// runs on a program thread of its own. The only data crossing between them
// is the shared device block: the frame hand-off and the lock-free queues
// for input and sound.

#include <functional>
#include <memory>

#include "platform/machine/device_block.h"

namespace kv9::host {

class SdlHost {
 public:
  // Opens the window "KORVANTE 9" and the audio device (without one the
  // magazine runs silently). Throws std::runtime_error without a display.
  explicit SdlHost(pc::DeviceBlock& devices);
  ~SdlHost();
  SdlHost(const SdlHost&) = delete;
  SdlHost& operator=(const SdlHost&) = delete;

  // Runs `program` on the program thread and the window on this one until
  // the program has ended; closing the window switches the machine off.
  // Returns the program's exit code.
  int run(const std::function<int()>& program);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace kv9::host
