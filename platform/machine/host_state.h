#pragma once
// What the host that presents the machine keeps in the shared device block:
// the headless script and how far it has run, so that a program started by
// another carries on with the same script where its parent was.
// Plain data only: the block is shared between processes.

#include <array>
#include <cstdint>

#include "platform/machine/types.h"

namespace kv9::pc {

enum class ScriptStatus : uint8_t {
  None,          // no script (a real-time host)
  Running,       // the next step is due at `at`
  WaitingInput,  // until the program polls for input with nothing pending, or `deadline`
  WaitingExit,   // until the first program ends, or `deadline`
  Finished,
  Failed,        // `message` tells why
};

struct ScriptProgress {
  ScriptStatus status = ScriptStatus::None;
  uint32_t command = 0;  // index of the current command
  uint32_t step = 0;     // step inside it (the keys of a `type`, the release of a `click` …)
  Nanos at = 0;
  Nanos deadline = kNever;
};

struct HostState {
  static constexpr uint32_t kScriptCapacity = 64 * 1024;

  uint32_t scriptLength = 0;
  std::array<char, kScriptCapacity> script{};
  ScriptProgress progress;
  std::array<char, 512> message{};  // NUL-terminated
};

}  // namespace kv9::pc
