#pragma once
// The mouse driver behind INT 33h. Its state lives in the shared device block
// (InputState::mouse): a child program keeps its parent's driver, and the
// presenter draws the pointer from it.
//
// Coordinates are those of the current video mode (the BIOS byte 0040:0049):
// 640×480 in modes 11h/12h, 640×350 in 0Fh/10h, 640×200 in the text modes
// (in cells of 8×8, 16×8 with 40 columns) and in the 320- and 640-pixel
// 200-line modes (x doubled in 320-pixel modes).

#include <cstdint>

#include "platform/machine/input_state.h"
#include "platform/machine/keyboard.h"
#include "platform/machine/types.h"

namespace kv9::pc {

class Machine;

// The driver's coordinate space for a video mode.
struct MouseSpace {
  int16_t width = 640;
  int16_t height = 200;
  int16_t cellWidth = 1;   // positions are reported in multiples of these
  int16_t cellHeight = 1;
  bool text = false;
};
const MouseSpace& mouseSpaceFor(uint8_t videoMode);

class MouseDriver : public MouseSink {
 public:
  // Installs INT 33h and takes the mouse events from the keyboard controller.
  MouseDriver(Machine& machine, Keyboard& keyboard);
  ~MouseDriver() override;
  MouseDriver(const MouseDriver&) = delete;
  MouseDriver& operator=(const MouseDriver&) = delete;

  void mouseEvent(const HostInputEvent& event) override;

 private:
  void service(Registers& regs);
  void reset();
  // Follows a change of video mode: the ranges become the new screen.
  void followMode();
  void moveTo(int32_t x, int32_t y);
  void clampToRanges();
  int16_t reportedX() const;
  int16_t reportedY() const;

  Machine& machine_;
  Keyboard& keyboard_;
  MouseState& state_;
};

}  // namespace kv9::pc
