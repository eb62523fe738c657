#pragma once
// The physical key under an SDL scan code (by position, whatever the layout).

#include <SDL.h>

#include "platform/machine/keyboard_keys.h"

namespace kv9::host {

pc::PcKey pcKeyFor(SDL_Scancode scancode);

}  // namespace kv9::host
