#pragma once
// The keyboard and its controller: port 60h (data), port 64h (status and
// commands), IRQ 1 for every byte. The keyboard sends XT scan codes (set 1):
// the make code on a press, make | 80h on a release, each behind E0h for the
// grey keys; a held key repeats as a PC keyboard's typematic does.
//
// Host input reaches it through the event queue in the shared block (see
// HostInput): the keyboard takes the events at the next platform call, so
// they act at machine time on the program's thread. Mouse events go on to
// the mouse driver (MouseSink), if one is installed.

#include <cstdint>

#include "platform/machine/input_state.h"
#include "platform/machine/keyboard_keys.h"
#include "platform/machine/ports.h"
#include "platform/machine/timed_device.h"

namespace kv9::pc {

class Machine;

// Where the keyboard hands mouse events: the mouse driver.
class MouseSink {
 public:
  virtual ~MouseSink() = default;
  virtual void mouseEvent(const HostInputEvent& event) = 0;
};

// Where the keyboard hands characters typed without a key (an input method,
// a composed character): the keyboard BIOS, which puts them into its buffer
// as a DOS keyboard driver does.
class TextSink {
 public:
  virtual ~TextSink() = default;
  virtual void typedCharacter(uint8_t character) = 0;
};

class Keyboard : public PortDevice, public TimedDevice {
 public:
  static constexpr Nanos kTypematicDelay = 500 * kMillisecond;
  static constexpr Nanos kTypematicPeriod = kSecond * 10 / 109;  // 10.9 repeats per second
  // A byte takes about a millisecond on the keyboard's serial line.
  static constexpr Nanos kByteGap = kMillisecond;
  // A key or mouse button that the host presses and releases at once (a
  // synthetic click) still stays down this long in machine time, so that a
  // program polling the button or port 60h sees it.
  static constexpr Nanos kShortestPress = 40 * kMillisecond;

  // Claims ports 60h and 64h and joins the machine's timed devices.
  explicit Keyboard(Machine& machine);
  ~Keyboard() override;
  Keyboard(const Keyboard&) = delete;
  Keyboard& operator=(const Keyboard&) = delete;

  void setMouseSink(MouseSink* sink) { mouseSink_ = sink; }
  void setTextSink(TextSink* sink) { textSink_ = sink; }

  uint8_t in(uint16_t port) override;
  void out(uint16_t port, uint8_t value) override;

  Nanos nextEvent() const override;
  void onEvent(Nanos now) override;
  // Its own bytes and repeats move only at its port accesses and events;
  // host input arriving and a wait's arrival time the machine watches itself.
  bool tellsWhenEventMoves() const override { return true; }

  // Nothing left to deliver: no host event queued, no byte on its way.
  bool quiet() const;

 private:
  void takeHostEvents(Nanos now);
  Nanos hostEventsHeldUntil_ = 0;  // host events wait until then
  uint16_t lastPressed_ = 0;        // the key (or 0xFF00 + mouse button) pressed last
  Nanos lastPressAt_ = 0;
  void press(PcKey key, uint8_t character, Nanos now);
  void release(PcKey key);
  void sendCode(PcKey key, bool release);
  void send(uint8_t byte);
  void transfer(Nanos now);

  Machine& machine_;
  KeyboardState& state_;
  HostEventQueue& events_;
  MouseSink* mouseSink_ = nullptr;
  TextSink* textSink_ = nullptr;
};

// The host's side of the keyboard and mouse: puts events into the queue of
// the shared block. Used on the host's thread (one producer only).
class HostInput {
 public:
  explicit HostInput(InputState& input) : events_(input.events) {}

  // Each returns false when the queue is full and the event was dropped.
  bool pressKey(PcKey key, uint8_t character = 0);
  bool releaseKey(PcKey key);
  // Absolute position as a fraction of the visible screen (0 … kScreenFractionOne).
  bool moveMouseOnScreen(int32_t fx, int32_t fy);
  // Absolute position in the mouse driver's coordinates.
  bool moveMouseTo(int32_t x, int32_t y);
  bool mouseButton(int button, bool pressed);
  // A character (code page 437) that arrived as text without a PC key.
  bool typeCharacter(uint8_t character);

 private:
  HostEventQueue& events_;
};

}  // namespace kv9::pc
