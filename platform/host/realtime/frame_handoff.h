#pragma once
// Both ends of the frame hand-off (see frame_state.h).

#include "platform/host/render.h"
#include "platform/machine/device_block.h"

namespace kv9::host {

// Program side, at every platform call: hands out a frame when one was asked
// for and a new display frame has begun since the last one.
void publishFrameIfAsked(pc::DeviceBlock& devices);

// Presenter side: asks for the next frame and wakes the program.
void requestFrame(pc::DeviceBlock& devices);

// Presenter side: a copy of the frame last handed out, if it is newer than
// `lastSequence` (which is then updated) and could be read whole.
struct ShownFrame {
  Frame frame;
  pc::MouseState mouse;
};
bool takeFrame(pc::DeviceBlock& devices, uint32_t& lastSequence, ShownFrame& out);

}  // namespace kv9::host
