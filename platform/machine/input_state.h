#pragma once
// Keyboard and mouse as they live in the shared device block: the physical
// keyboard and its controller, the queue of host input events, and the mouse
// driver's state (shared because a child program keeps the parent's mouse
// and the presenter draws the pointer from it).
// Plain data only: the block is shared between processes.

#include <array>
#include <atomic>
#include <cstdint>
#include <optional>

#include "platform/machine/types.h"

namespace kv9::pc {

// --- host input events ------------------------------------------------------

enum class HostEventKind : uint8_t {
  KeyPress,          // key, character (code page 437, 0 if the host layout gives none)
  KeyRelease,        // key
  MouseMoveScreen,   // x, y: fraction of the visible screen, 0 … kScreenFractionOne
  MouseMoveDriver,   // x, y: the mouse driver's coordinates
  MouseButton,       // button (0 left, 1 right, 2 middle), pressed
  Text,              // character (code page 437) that the host typed without a PC key behind it
};

inline constexpr int32_t kScreenFractionOne = 1 << 16;

struct HostInputEvent {
  HostEventKind kind = HostEventKind::KeyPress;
  uint8_t character = 0;
  uint8_t button = 0;
  bool pressed = false;
  uint16_t key = 0;  // a PcKey value
  int32_t x = 0;
  int32_t y = 0;
};

// A fixed ring with one producer (the host's thread) and one consumer (the
// running program's thread), which may live in different processes.
struct HostEventQueue {
  static constexpr uint32_t kCapacity = 256;

  std::array<HostInputEvent, kCapacity> events{};
  std::atomic<uint32_t> readIndex{0};   // advanced by the consumer only
  std::atomic<uint32_t> writeIndex{0};  // advanced by the producer only

  bool empty() const {
    return readIndex.load(std::memory_order_acquire) == writeIndex.load(std::memory_order_acquire);
  }
  // False (and the event dropped) when the ring is full.
  bool push(const HostInputEvent& event) {
    const uint32_t w = writeIndex.load(std::memory_order_relaxed);
    if (w - readIndex.load(std::memory_order_acquire) >= kCapacity) return false;
    events[w % kCapacity] = event;
    writeIndex.store(w + 1, std::memory_order_release);
    return true;
  }
  std::optional<HostInputEvent> peek() const {
    const uint32_t r = readIndex.load(std::memory_order_relaxed);
    if (r == writeIndex.load(std::memory_order_acquire)) return std::nullopt;
    return events[r % kCapacity];
  }
  std::optional<HostInputEvent> pop() {
    const uint32_t r = readIndex.load(std::memory_order_relaxed);
    if (r == writeIndex.load(std::memory_order_acquire)) return std::nullopt;
    const HostInputEvent event = events[r % kCapacity];
    readIndex.store(r + 1, std::memory_order_release);
    return event;
  }
};

// --- keyboard ---------------------------------------------------------------

struct KeyboardState {
  // The physical keyboard: which keys are held (by keyIndex) and the
  // character the host's layout gave each key when it was last pressed.
  std::array<bool, 256> held{};
  std::array<uint8_t, 256> character{};
  // Typematic repeat: only the key pressed last repeats.
  uint16_t repeatKey = 0;  // a PcKey value, 0 for none
  Nanos repeatAt = kNever;

  // Bytes the keyboard still has to send to the controller.
  static constexpr uint32_t kPendingCapacity = 16;
  std::array<uint8_t, kPendingCapacity> pending{};
  uint32_t pendingFirst = 0;
  uint32_t pendingCount = 0;
  Nanos transferAt = kNever;  // when the next pending byte reaches the output buffer

  // The controller: its output byte (port 60h keeps the last one) and whether
  // it is still unread; command AD/AE disables and enables the keyboard.
  uint8_t output = 0;
  bool outputFull = false;
  bool disabled = false;

  // The lock states the BIOS keeps (bits 4-7 of 0040:0017), so that a child
  // program's BIOS starts with the Num Lock its parent left.
  bool biosLocksValid = false;
  uint8_t biosLocks = 0;
};

// --- mouse driver -----------------------------------------------------------

struct MouseButtonLog {
  uint16_t presses = 0;
  uint16_t releases = 0;
  int16_t pressX = 0, pressY = 0;
  int16_t releaseX = 0, releaseY = 0;
};

struct MouseState {
  bool installed = false;
  int16_t showCount = -1;  // function 1 counts up to 0 (visible), function 2 down
  int16_t x = 0, y = 0;    // driver coordinates
  uint16_t buttons = 0;    // bit 0 left, bit 1 right, bit 2 middle
  int16_t minX = 0, maxX = 639, minY = 0, maxY = 199;
  std::array<MouseButtonLog, 3> log{};
  int32_t mickeysX = 0, mickeysY = 0;      // motion since the last function 0Bh
  uint16_t mickeysPer8X = 8, mickeysPer8Y = 16;
  uint8_t mode = 3;                        // the video mode the coordinates were set up for
  // Text pointer (function 0Ah): 0 software (masks), 1 hardware (scan lines).
  uint8_t textCursorType = 0;
  uint16_t screenMask = 0x77FF;
  uint16_t cursorMask = 0x7700;
  // Counts every position set by the program, so that the host pointer follows.
  uint32_t positionSerial = 0;

  bool visible() const { return installed && showCount >= 0; }
};

struct InputState {
  KeyboardState keyboard;
  HostEventQueue events;
  MouseState mouse;
};

}  // namespace kv9::pc
