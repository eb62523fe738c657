#include "platform/machine/keyboard.h"

#include <algorithm>

#include "platform/machine/machine.h"

namespace kv9::pc {
namespace {

constexpr uint16_t kDataPort = 0x60;
constexpr uint16_t kStatusPort = 0x64;
constexpr uint8_t kAck = 0xFA;
constexpr uint8_t kSelfTestPassed = 0xAA;

}  // namespace

Keyboard::Keyboard(Machine& machine)
    : machine_(machine), state_(machine.devices().input.keyboard), events_(machine.devices().input.events) {
  machine_.ports().map(kDataPort, kDataPort, this);
  machine_.ports().map(kStatusPort, kStatusPort, this);
  machine_.addTimedDevice(this);
  // A program started by another finds the controller as its parent left it:
  // an unread byte still asks for its interrupt, a waiting one goes out.
  if (state_.outputFull) machine_.pic().raise(1);
  if (state_.pendingCount > 0 && !state_.outputFull && state_.transferAt == kNever) {
    state_.transferAt = machine_.now();
  }
  eventMoved();
}

Keyboard::~Keyboard() {
  machine_.removeTimedDevice(this);
  machine_.ports().unmap(this);
}

uint8_t Keyboard::in(uint16_t port) {
  if (port == kDataPort) {
    const uint8_t value = state_.output;
    const bool wasFull = state_.outputFull;
    if (wasFull) {
      // Reading empties the output buffer; the keyboard then sends its next byte.
      state_.outputFull = false;
      if (state_.pendingCount > 0) state_.transferAt = machine_.now() + kByteGap;
      eventMoved();
    }
    machine_.polled(PollKind::Keyboard, value | (uint64_t{wasFull} << 8), nextEvent());
    return value;
  }
  // Status: bit 0 output buffer full, bit 2 system flag (self test passed),
  // bit 4 keyboard not inhibited.
  const uint8_t status = static_cast<uint8_t>(0x14 | (state_.outputFull ? 0x01 : 0x00));
  machine_.polled(PollKind::Keyboard, uint64_t{status} << 16, nextEvent());
  return status;
}

void Keyboard::out(uint16_t port, uint8_t value) {
  if (port == kDataPort) {
    // A command to the keyboard (LEDs, typematic rate, reset …): it
    // acknowledges every byte; a reset also reports its self test.
    send(kAck);
    if (value == 0xFF) send(kSelfTestPassed);
    return;
  }
  if (value == 0xAD) {
    state_.disabled = true;
  } else if (value == 0xAE) {
    state_.disabled = false;
    if (state_.pendingCount > 0 && !state_.outputFull && state_.transferAt == kNever) {
      state_.transferAt = machine_.now();
    }
  }
  eventMoved();  // the keyboard disabled or enabled
}

Nanos Keyboard::nextEvent() const {
  Nanos t = state_.repeatAt;
  if (!state_.disabled) t = earlier(t, state_.transferAt);
  // Host input is taken at once (or after a press it would undo), but not
  // before it arrived when it woke a waiting program. Input held back does
  // not hold back the bytes already on their way to the controller.
  if (!events_.empty()) t = earlier(t, later(hostEventsHeldUntil_, machine_.inputArrivesAt()));
  return t;
}

void Keyboard::onEvent(Nanos now) {
  takeHostEvents(now);
  if (state_.repeatAt <= now) {
    const PcKey key = static_cast<PcKey>(state_.repeatKey);
    if (state_.repeatKey != 0 && state_.held[keyIndex(key)]) {
      sendCode(key, false);
      // The next repeat after now, in one step however long the key was held.
      state_.repeatAt += ((now - state_.repeatAt) / kTypematicPeriod + 1) * kTypematicPeriod;
    } else {
      state_.repeatKey = 0;
      state_.repeatAt = kNever;
    }
  }
  transfer(now);
}

bool Keyboard::quiet() const { return events_.empty() && state_.pendingCount == 0; }

void Keyboard::takeHostEvents(Nanos now) {
  while (const auto next = events_.peek()) {
    // A release that follows its own press within kShortestPress waits until
    // the press is that old, so that it does not undo the press before the
    // program could see it (a tool's click or tap comes as both at once).
    const bool isRelease = next->kind == HostEventKind::KeyRelease ||
                         (next->kind == HostEventKind::MouseButton && !next->pressed);
    const uint16_t what = next->kind == HostEventKind::MouseButton ? static_cast<uint16_t>(0xFF00 | next->button)
                                                                   : next->key;
    if (isRelease && what == lastPressed_ && now < lastPressAt_ + kShortestPress) {
      hostEventsHeldUntil_ = lastPressAt_ + kShortestPress;
      return;
    }
    // A character typed without a key goes straight into the BIOS's buffer:
    // it waits until the keys before it have gone through the controller.
    if (next->kind == HostEventKind::Text && (state_.pendingCount > 0 || state_.outputFull)) {
      hostEventsHeldUntil_ = now + kByteGap;
      return;
    }
    const auto event = events_.pop();
    switch (event->kind) {
      case HostEventKind::KeyPress:
        press(static_cast<PcKey>(event->key), event->character, now);
        break;
      case HostEventKind::KeyRelease:
        release(static_cast<PcKey>(event->key));
        break;
      case HostEventKind::MouseMoveScreen:
      case HostEventKind::MouseMoveDriver:
      case HostEventKind::MouseButton:
        if (mouseSink_) mouseSink_->mouseEvent(*event);
        break;
      case HostEventKind::Text:
        if (textSink_) textSink_->typedCharacter(event->character);
        break;
    }
    if (event->kind == HostEventKind::KeyPress || (event->kind == HostEventKind::MouseButton && event->pressed)) {
      lastPressed_ = what;
      lastPressAt_ = now;
    }
  }
  hostEventsHeldUntil_ = 0;
}

void Keyboard::press(PcKey key, uint8_t character, Nanos now) {
  if (!isKnownKey(key)) return;
  const int index = keyIndex(key);
  // A press of a key already down is the host's own repeat: the keyboard makes its own.
  if (state_.held[index]) return;
  state_.held[index] = true;
  state_.character[index] = character;
  sendCode(key, false);
  state_.repeatKey = static_cast<uint16_t>(key);
  state_.repeatAt = now + kTypematicDelay;
}

void Keyboard::release(PcKey key) {
  if (!isKnownKey(key)) return;
  const int index = keyIndex(key);
  if (!state_.held[index]) return;
  state_.held[index] = false;
  sendCode(key, true);
  if (state_.repeatKey == static_cast<uint16_t>(key)) {
    state_.repeatKey = 0;
    state_.repeatAt = kNever;
  }
}

void Keyboard::sendCode(PcKey key, bool release) {
  if (isExtended(key)) send(0xE0);
  send(static_cast<uint8_t>(makeCode(key) | (release ? 0x80 : 0x00)));
}

void Keyboard::send(uint8_t byte) {
  // The keyboard's own buffer holds 16 bytes; beyond that bytes are lost.
  if (state_.pendingCount >= KeyboardState::kPendingCapacity) return;
  state_.pending[(state_.pendingFirst + state_.pendingCount) % KeyboardState::kPendingCapacity] = byte;
  ++state_.pendingCount;
  if (!state_.outputFull && state_.transferAt == kNever) state_.transferAt = machine_.now();
  eventMoved();
}

void Keyboard::transfer(Nanos now) {
  if (state_.pendingCount == 0) {
    state_.transferAt = kNever;
    return;
  }
  if (state_.disabled || state_.outputFull || state_.transferAt > now) return;
  state_.output = state_.pending[state_.pendingFirst % KeyboardState::kPendingCapacity];
  state_.pendingFirst = (state_.pendingFirst + 1) % KeyboardState::kPendingCapacity;
  --state_.pendingCount;
  state_.outputFull = true;
  state_.transferAt = kNever;
  machine_.pic().raise(1);
}

bool HostInput::pressKey(PcKey key, uint8_t character) {
  HostInputEvent e;
  e.kind = HostEventKind::KeyPress;
  e.key = static_cast<uint16_t>(key);
  e.character = character;
  return events_.push(e);
}

bool HostInput::releaseKey(PcKey key) {
  HostInputEvent e;
  e.kind = HostEventKind::KeyRelease;
  e.key = static_cast<uint16_t>(key);
  return events_.push(e);
}

bool HostInput::typeCharacter(uint8_t character) {
  HostInputEvent e;
  e.kind = HostEventKind::Text;
  e.character = character;
  return events_.push(e);
}

bool HostInput::moveMouseOnScreen(int32_t fx, int32_t fy) {
  HostInputEvent e;
  e.kind = HostEventKind::MouseMoveScreen;
  e.x = std::clamp(fx, 0, kScreenFractionOne);
  e.y = std::clamp(fy, 0, kScreenFractionOne);
  return events_.push(e);
}

bool HostInput::moveMouseTo(int32_t x, int32_t y) {
  HostInputEvent e;
  e.kind = HostEventKind::MouseMoveDriver;
  e.x = x;
  e.y = y;
  return events_.push(e);
}

bool HostInput::mouseButton(int button, bool pressed) {
  if (button < 0 || button > 2) return false;
  HostInputEvent e;
  e.kind = HostEventKind::MouseButton;
  e.button = static_cast<uint8_t>(button);
  e.pressed = pressed;
  return events_.push(e);
}

}  // namespace kv9::pc
