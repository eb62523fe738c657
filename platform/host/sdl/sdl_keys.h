#pragma once
// The window's keys for the PC: the physical key under an SDL scan code (by
// position, whatever the layout), and the pairing of SDL's key and text
// events into PC key presses with the character the host's layout gave.

#include <SDL.h>

#include <optional>
#include <string_view>

#include "platform/machine/keyboard.h"
#include "platform/machine/keyboard_keys.h"

namespace kv9::host {

pc::PcKey pcKeyFor(SDL_Scancode scancode);

// A key that could type waits for the text SDL sends right after it, in the
// same batch of events, and goes to the PC with that character. A key whose
// text never comes (a dead key, a key of a compose sequence, one an input
// method took, or a character code page 437 lacks) types nothing: the PC sees
// neither its press nor its release, as a DOS keyboard driver stored nothing
// for a dead key. Text without a key behind it goes to the PC as a character
// of its own. The host's auto-repeat is not passed on: the PC keyboard
// repeats by itself. Each call says whether something went to the PC.
class TypedKeys {
 public:
  explicit TypedKeys(pc::HostInput& input) : input_(input) {}

  bool keyDown(SDL_Scancode scancode, Uint16 mods, bool repeat);
  bool text(std::string_view utf8);
  bool keyUp(SDL_Scancode scancode);
  // The batch of events is over: a key still waiting for its text got none.
  void endOfEvents();
  // A key the window uses itself (Alt+Enter, F12): its release stays here too.
  void keepFromPc(SDL_Scancode scancode);

 private:
  void dropPendingPress();

  pc::HostInput& input_;
  std::optional<pc::PcKey> pendingPress_;  // a press waiting for its text event
  bool repeatText_ = false;                // the next text belongs to a host repeat of a PC key
  bool swallowed_[256] = {};               // PC keys whose release must not reach the program
};

}  // namespace kv9::host
