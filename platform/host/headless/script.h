#pragma once
// The headless host's script: one command per line, checked as a whole
// before the program starts. Each command becomes a list of steps that the
// script player carries out at machine time.
//
//   wait SECONDS          machine time passes (fractions allowed)
//   key NAME              press, hold 0.1 s, release (NAME may carry Shift+, Ctrl+, Alt+)
//   down NAME / up NAME   press or release alone
//   type TEXT             the rest of the line typed, UTF-8
//   mouse X Y             pointer to driver coordinates
//   press|release|click left|right|middle
//   shot FILE.png, text FILE.txt, record FILE.wav
//   wait-input            until the program polls for input with nothing pending
//   wait-exit             until the program has ended
//   quit                  switch the machine off
//   machine SETTINGS      the machine profile (first command only)
// A line whose first non-blank character is # is a comment; so is the rest
// of a line after " #", except in `type`.

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/machine/keyboard_keys.h"
#include "platform/machine/profile.h"
#include "platform/machine/types.h"

namespace kv9::host {

struct ScriptError : std::runtime_error {
  ScriptError(int line, const std::string& what);
  int line;
};

enum class StepKind : uint8_t {
  Wait, KeyDown, KeyUp, MouseMove, MouseButton, Shot, Text, Record, WaitInput, WaitExit, Quit,
};

struct Step {
  StepKind kind = StepKind::Wait;
  pc::Nanos duration = 0;      // Wait
  pc::PcKey key = pc::PcKey::None;
  uint8_t character = 0;       // KeyDown: the character the host's layout gives
  int16_t x = 0, y = 0;        // MouseMove
  uint8_t button = 0;          // MouseButton: 0 left, 1 right, 2 middle
  bool pressed = false;
  std::string path;            // Shot, Text, Record
};

struct Command {
  int line = 0;
  std::string name;
  std::vector<Step> steps;
};

struct Script {
  std::optional<pc::MachineProfile> profile;
  std::vector<Command> commands;
};

// How long the script holds a key or button for `key`, `click` and each typed character.
inline constexpr pc::Nanos kTapTime = 100 * pc::kMillisecond;
inline constexpr pc::Nanos kWaitInputLimit = 60 * pc::kSecond;
inline constexpr pc::Nanos kWaitExitLimit = 600 * pc::kSecond;

// Throws ScriptError naming the first bad line.
Script parseScript(std::string_view text);

}  // namespace kv9::host
