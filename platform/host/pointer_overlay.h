#pragma once
// The mouse pointer as the presenter draws it over a frame while the driver
// shows it: an arrow in graphics modes, an inverted cell in text mode. It
// never touches video memory, so a program's pixel reads see only what the
// program drew.

#include "platform/host/render.h"
#include "platform/machine/input_state.h"

namespace kv9::host {

void drawPointer(Frame& frame, const pc::MouseState& mouse);

// Where the driver's pointer is, as a fraction (0..1) of the screen.
void pointerFraction(const pc::MouseState& mouse, double& fx, double& fy);

}  // namespace kv9::host
