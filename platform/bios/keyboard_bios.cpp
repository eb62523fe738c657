#include "platform/bios/keyboard_bios.h"

#include "platform/machine/keyboard_keys.h"
#include "platform/machine/machine.h"

namespace kv9::pc {
namespace {

constexpr uint32_t kFlags = 0x417;       // shift flags
constexpr uint32_t kFlags2 = 0x418;      // keys held: left Ctrl/Alt, locks
constexpr uint32_t kAltNumber = 0x419;   // the number typed with Alt on the keypad
constexpr uint32_t kHead = 0x41A;
constexpr uint32_t kTail = 0x41C;
constexpr uint32_t kBreakFlag = 0x471;
constexpr uint32_t kBufferStart = 0x480;
constexpr uint32_t kBufferEnd = 0x482;
constexpr uint32_t kStatus3 = 0x496;     // E0h prefix seen, right Ctrl/Alt, enhanced keyboard
constexpr uint32_t kLeds = 0x497;
constexpr uint32_t kSegment = 0x400;

constexpr uint16_t kStandardStart = 0x1E;
constexpr uint16_t kStandardEnd = 0x3E;

constexpr uint8_t kRightShift = 0x01, kLeftShift = 0x02, kCtrl = 0x04, kAlt = 0x08;
constexpr uint8_t kScrollLock = 0x10, kNumLock = 0x20, kCapsLock = 0x40, kInsert = 0x80;
constexpr uint8_t kLocks = kScrollLock | kNumLock | kCapsLock | kInsert;
// 0040:0018
constexpr uint8_t kLeftCtrlDown = 0x01, kLeftAltDown = 0x02;
constexpr uint8_t kScrollDown = 0x10, kNumDown = 0x20, kCapsDown = 0x40, kInsertDown = 0x80;
// 0040:0096
constexpr uint8_t kE0Seen = 0x02, kRightCtrlDown = 0x04, kRightAltDown = 0x08, kEnhanced = 0x10;

constexpr FarPtr kBareIret{0xF000, 0xFF53};

}  // namespace

KeyboardBios::KeyboardBios(Machine& machine) : machine_(machine) {
  Memory& mem = machine_.memory();
  const KeyboardState& kb = machine_.devices().input.keyboard;
  const auto held = [&](PcKey k) { return kb.held[keyIndex(k)]; };
  // Num Lock is on at power-on; a child program keeps the locks its parent left.
  uint8_t flags = kb.biosLocksValid ? static_cast<uint8_t>(kb.biosLocks & kLocks) : kNumLock;
  if (held(PcKey::RightShift)) flags |= kRightShift;
  if (held(PcKey::LeftShift)) flags |= kLeftShift;
  if (held(PcKey::LeftCtrl) || held(PcKey::RightCtrl)) flags |= kCtrl;
  if (held(PcKey::LeftAlt) || held(PcKey::RightAlt)) flags |= kAlt;
  mem.write8(kFlags, 0);
  setLocks(flags);
  mem.write8(kFlags, flags);
  mem.write8(kFlags2, static_cast<uint8_t>((held(PcKey::LeftCtrl) ? kLeftCtrlDown : 0) |
                                           (held(PcKey::LeftAlt) ? kLeftAltDown : 0)));
  mem.write8(kAltNumber, 0);
  mem.write16(kHead, kStandardStart);
  mem.write16(kTail, kStandardStart);
  mem.write16(kBufferStart, kStandardStart);
  mem.write16(kBufferEnd, kStandardEnd);
  mem.write8(kBreakFlag, 0);
  mem.write8(kStatus3, static_cast<uint8_t>(kEnhanced | (held(PcKey::RightCtrl) ? kRightCtrlDown : 0) |
                                            (held(PcKey::RightAlt) ? kRightAltDown : 0)));
  machine_.installService(0x09, [this](Registers&) { keyboardInterrupt(); });
  machine_.installService(0x16, [this](Registers& regs) { service(regs); });
}

KeyboardBios::~KeyboardBios() {
  machine_.setVector(0x09, kBareIret);
  machine_.setVector(0x16, kBareIret);
}

void KeyboardBios::setLocks(uint8_t flags) {
  Memory& mem = machine_.memory();
  const uint8_t old = mem.read8(kFlags);
  mem.write8(kFlags, static_cast<uint8_t>((old & ~kLocks) | (flags & kLocks)));
  mem.write8(kLeds, static_cast<uint8_t>(((flags & kScrollLock) ? 1 : 0) | ((flags & kNumLock) ? 2 : 0) |
                                         ((flags & kCapsLock) ? 4 : 0)));
  KeyboardState& kb = machine_.devices().input.keyboard;
  kb.biosLocks = static_cast<uint8_t>(flags & kLocks);
  kb.biosLocksValid = true;
}

void KeyboardBios::keyboardInterrupt() {
  // Only a byte not yet read is a key: a request left over from before a
  // program read port 60h itself (or from a parent process) changes nothing.
  if (machine_.in(0x64) & 0x01) scanCode(machine_.in(0x60));
  machine_.out(0x20, 0x20);
}

void KeyboardBios::scanCode(uint8_t byte) {
  Memory& mem = machine_.memory();
  uint8_t status3 = mem.read8(kStatus3);
  // Answers to commands and error codes are not keys.
  if (byte == 0x00 || byte == 0xFF || byte == 0xFA || byte == 0xFE || byte == 0xEE) return;
  if (byte == 0xE0 || byte == 0xE1) {
    mem.write8(kStatus3, static_cast<uint8_t>(status3 | kE0Seen));
    return;
  }
  const bool extended = (status3 & kE0Seen) != 0;
  status3 = static_cast<uint8_t>(status3 & ~kE0Seen);
  mem.write8(kStatus3, status3);

  const bool release = (byte & 0x80) != 0;
  const uint8_t code = byte & 0x7F;
  uint8_t flags = mem.read8(kFlags);
  uint8_t flags2 = mem.read8(kFlags2);

  // The shifts an enhanced keyboard sends around grey keys change nothing.
  if (extended && (code == 0x2A || code == 0x36)) return;

  const auto setBit = [](uint8_t& v, uint8_t bit, bool on) { v = static_cast<uint8_t>(on ? (v | bit) : (v & ~bit)); };
  switch (code) {
    case 0x2A: setBit(flags, kLeftShift, !release); mem.write8(kFlags, flags); return;
    case 0x36: setBit(flags, kRightShift, !release); mem.write8(kFlags, flags); return;
    case 0x1D:
      if (extended) setBit(status3, kRightCtrlDown, !release);
      else setBit(flags2, kLeftCtrlDown, !release);
      setBit(flags, kCtrl, (status3 & kRightCtrlDown) || (flags2 & kLeftCtrlDown));
      mem.write8(kStatus3, status3);
      mem.write8(kFlags2, flags2);
      mem.write8(kFlags, flags);
      return;
    case 0x38: {
      if (extended) setBit(status3, kRightAltDown, !release);
      else setBit(flags2, kLeftAltDown, !release);
      const bool altDown = (status3 & kRightAltDown) || (flags2 & kLeftAltDown);
      setBit(flags, kAlt, altDown);
      mem.write8(kStatus3, status3);
      mem.write8(kFlags2, flags2);
      mem.write8(kFlags, flags);
      // Releasing Alt after a number typed on the keypad gives that character.
      if (!altDown) {
        const uint8_t number = mem.read8(kAltNumber);
        mem.write8(kAltNumber, 0);
        if (number != 0) store(number);
      }
      return;
    }
    default:
      break;
  }

  // Lock keys toggle on the press, once however long they are held.
  const auto lockKey = [&](uint8_t heldBit, uint8_t lockBit) {
    if (release) {
      setBit(flags2, heldBit, false);
    } else if (!(flags2 & heldBit)) {
      setBit(flags2, heldBit, true);
      setLocks(static_cast<uint8_t>(flags ^ lockBit));
    }
    mem.write8(kFlags2, flags2);
  };
  if (!extended && code == 0x3A) return lockKey(kCapsDown, kCapsLock);
  if (!extended && code == 0x45) return lockKey(kNumDown, kNumLock);
  if (code == 0x46 && (flags & kCtrl)) {
    if (release) return;
    // Ctrl+Break: empty the buffer, note the break, call INT 1Bh, then put a
    // zero word in the buffer as the BIOS does.
    mem.write16(kHead, mem.read16(kBufferStart));
    mem.write16(kTail, mem.read16(kBufferStart));
    mem.write8(kBreakFlag, 0x80);
    Registers regs;
    machine_.interrupt(0x1B, regs);
    store(0x0000);
    return;
  }
  if (!extended && code == 0x46) return lockKey(kScrollDown, kScrollLock);

  const bool keypad = !extended && code >= 0x47 && code <= 0x53 && code != 0x4A && code != 0x4E;
  const bool shifted = (flags & (kLeftShift | kRightShift)) != 0;
  const bool keypadDigits = ((flags & kNumLock) != 0) != shifted;
  const bool actsAsInsert = code == 0x52 && (extended || !keypadDigits) && !(flags & (kAlt | kCtrl));
  if (actsAsInsert) {
    if (release) {
      setBit(flags2, kInsertDown, false);
      mem.write8(kFlags2, flags2);
      return;
    }
    if (!(flags2 & kInsertDown)) {
      setBit(flags2, kInsertDown, true);
      mem.write8(kFlags2, flags2);
      setLocks(static_cast<uint8_t>(flags ^ kInsert));
    }
  }
  if (release) return;

  if (keypad && (flags & kAlt) && !(flags & kCtrl)) {
    static constexpr int8_t kDigits[13] = {7, 8, 9, -1, 4, 5, 6, -1, 1, 2, 3, 0, -1};
    const int digit = kDigits[code - 0x47];
    if (digit >= 0) mem.write8(kAltNumber, static_cast<uint8_t>(mem.read8(kAltNumber) * 10 + digit));
    return;
  }

  const KeyboardState& kb = machine_.devices().input.keyboard;
  const PcKey key = static_cast<PcKey>(extended ? 0xE000 | code : code);
  const uint8_t hostCharacter = kb.character[keyIndex(key)];
  const bool rightAltOnly = (status3 & kRightAltDown) && !(flags2 & kLeftAltDown);
  if (const auto word = biosKeyWord(code, extended, flags, hostCharacter, rightAltOnly)) store(*word);
}

void KeyboardBios::typedCharacter(uint8_t character) {
  if (character == 0) return;
  uint8_t scanCode = 0;
  switch (character) {
    case 0x84: case 0x8E: scanCode = 0x28; break;  // ä Ä
    case 0x94: case 0x99: scanCode = 0x27; break;  // ö Ö
    case 0x81: case 0x9A: scanCode = 0x1A; break;  // ü Ü
    case 0xE1: scanCode = 0x0C; break;             // ß
    default: break;
  }
  store(static_cast<uint16_t>(scanCode << 8 | character));
}

bool KeyboardBios::store(uint16_t word) {
  Memory& mem = machine_.memory();
  const uint16_t start = mem.read16(kBufferStart);
  const uint16_t end = mem.read16(kBufferEnd);
  const uint16_t tail = mem.read16(kTail);
  uint16_t next = static_cast<uint16_t>(tail + 2);
  if (next >= end) next = start;
  if (next == mem.read16(kHead)) return false;  // full: the key is lost
  mem.write16(kSegment + tail, word);
  mem.write16(kTail, next);
  return true;
}

std::optional<uint16_t> KeyboardBios::firstKey(bool enhanced) {
  Memory& mem = machine_.memory();
  // Bounded: the buffer holds at most a segment's worth of words.
  for (int guard = 0; guard < 0x8000; ++guard) {
    const uint16_t head = mem.read16(kHead);
    if (head == mem.read16(kTail)) return std::nullopt;
    const uint16_t word = mem.read16(kSegment + head);
    if (enhanced) return word;
    const uint8_t scan = Registers::hi(word);
    const uint8_t ch = Registers::lo(word);
    // The old functions never see the keys the enhanced keyboard added
    // (F11, F12, Ctrl and Alt with grey keys …) and get 0 for E0h.
    if (scan > 0x84 && (ch == 0 || ch == 0xE0)) {
      removeFirst();
      continue;
    }
    if (ch == 0xE0 && scan != 0) return static_cast<uint16_t>(word & 0xFF00);
    return word;
  }
  return std::nullopt;
}

void KeyboardBios::removeFirst() {
  Memory& mem = machine_.memory();
  uint16_t next = static_cast<uint16_t>(mem.read16(kHead) + 2);
  if (next >= mem.read16(kBufferEnd)) next = mem.read16(kBufferStart);
  mem.write16(kHead, next);
}

void KeyboardBios::waitForKey(Registers& regs, bool enhanced) {
  // The BIOS enables interrupts while it waits; the caller's flag comes back with IRET.
  const bool wasEnabled = machine_.interruptFlag();
  machine_.sti();
  for (;;) {
    if (const auto key = firstKey(enhanced)) {
      removeFirst();
      regs.ax = *key;
      break;
    }
    if (HostLink* host = machine_.host()) host->service(machine_);
    machine_.waitForEvent(PollKind::Keyboard);
  }
  if (!wasEnabled) machine_.cli();
}

void KeyboardBios::service(Registers& regs) {
  Memory& mem = machine_.memory();
  switch (regs.ah()) {
    case 0x00:
    case 0x10:
      waitForKey(regs, regs.ah() == 0x10);
      break;
    case 0x01:
    case 0x11: {
      const auto key = firstKey(regs.ah() == 0x11);
      // Asking again and again while the buffer is empty is waiting for a
      // key. A program that finds one waiting acts on it (it may test again,
      // then read it), and one test more before going on is no wait either.
      if (!key)
        machine_.polled(PollKind::Keyboard, mem.read16(kHead) | (uint64_t{mem.read16(kTail)} << 16), kNever, 3);
      regs.setZero(!key);
      if (key) regs.ax = *key;
      break;
    }
    case 0x02:
      regs.setAl(mem.read8(kFlags));
      break;
    case 0x12: {
      const uint8_t flags2 = mem.read8(kFlags2);
      const uint8_t status3 = mem.read8(kStatus3);
      regs.setAl(mem.read8(kFlags));
      regs.setAh(static_cast<uint8_t>((flags2 & (kLeftCtrlDown | kLeftAltDown)) |
                                      ((status3 & kRightCtrlDown) ? 0x04 : 0) | ((status3 & kRightAltDown) ? 0x08 : 0) |
                                      (flags2 & (kScrollDown | kNumDown | kCapsDown))));
      break;
    }
    case 0x05:
      regs.setAl(store(regs.cx) ? 0 : 1);
      break;
    default:
      break;  // not a function of this BIOS: registers unchanged
  }
}

}  // namespace kv9::pc
