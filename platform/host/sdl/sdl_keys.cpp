/*
 * Turns SDL key and text events into presses, releases and typed characters for pc::HostInput.
 * keyDown sends a key at once when it cannot type, and otherwise parks it in pendingPress_ until
 * text supplies its character. A parked press that gets no usable character is dropped and marked
 * in swallowed_, so that keyUp holds back the matching release. Events must be fed in the order
 * SDL delivers them, with endOfEvents after each batch, because the pairing rests on that order
 * alone.
 */
#include "platform/host/sdl/sdl_keys.h"

#include "platform/cp437/cp437.h"

namespace kv9::host {

using pc::PcKey;

namespace {

// Keys that could type a character: their press waits for SDL's text event
// so that the character of the host's layout goes with it.
bool mayType(PcKey key, Uint16 mods) {
  // With either Ctrl or the left Alt held, the key goes out at once with character 0. Right Alt is
  // not in the mask, since many layouts type characters with it.
  if (mods & (KMOD_CTRL | KMOD_LALT)) return false;
  const uint16_t code = static_cast<uint16_t>(key);
  if (pc::isExtended(key)) return false;
  // Codes in the gaps, such as 0x0E, 0x0F and 0x1C, wait for no text and are sent straight from
  // keyDown.
  return (code >= 0x02 && code <= 0x0D) || (code >= 0x10 && code <= 0x1B) || (code >= 0x1E && code <= 0x29) ||
         (code >= 0x2B && code <= 0x35) || code == 0x39 || code == 0x56;
}

}  // namespace

PcKey pcKeyFor(SDL_Scancode s) {
  if (s >= SDL_SCANCODE_A && s <= SDL_SCANCODE_Z) {
    // SDL orders the letters alphabetically; the PC by keyboard rows.
    static constexpr PcKey kLetters[26] = {
        PcKey::A, PcKey::B, PcKey::C, PcKey::D, PcKey::E, PcKey::F, PcKey::G, PcKey::H, PcKey::I,
        PcKey::J, PcKey::K, PcKey::L, PcKey::M, PcKey::N, PcKey::O, PcKey::P, PcKey::Q, PcKey::R,
        PcKey::S, PcKey::T, PcKey::U, PcKey::V, PcKey::W, PcKey::X, PcKey::Y, PcKey::Z};
    return kLetters[s - SDL_SCANCODE_A];
  }
  if (s >= SDL_SCANCODE_1 && s <= SDL_SCANCODE_9) {
    // Relies on PcKey numbering these digits in a row, as SDL does: SDL_SCANCODE_5 gives Digit1 +
    // 4.
    return static_cast<PcKey>(static_cast<uint16_t>(PcKey::Digit1) + (s - SDL_SCANCODE_1));
  }
  if (s >= SDL_SCANCODE_F1 && s <= SDL_SCANCODE_F10) {
    // The same offset rule: SDL_SCANCODE_F3 gives F1 + 2. F11 and F12 are named one by one in the
    // switch.
    return static_cast<PcKey>(static_cast<uint16_t>(PcKey::F1) + (s - SDL_SCANCODE_F1));
  }
  switch (s) {
    case SDL_SCANCODE_0: return PcKey::Digit0;
    case SDL_SCANCODE_RETURN: return PcKey::Enter;
    case SDL_SCANCODE_ESCAPE: return PcKey::Esc;
    case SDL_SCANCODE_BACKSPACE: return PcKey::Backspace;
    case SDL_SCANCODE_TAB: return PcKey::Tab;
    case SDL_SCANCODE_SPACE: return PcKey::Space;
    case SDL_SCANCODE_MINUS: return PcKey::Minus;
    case SDL_SCANCODE_EQUALS: return PcKey::Equals;
    case SDL_SCANCODE_LEFTBRACKET: return PcKey::LeftBracket;
    case SDL_SCANCODE_RIGHTBRACKET: return PcKey::RightBracket;
    case SDL_SCANCODE_BACKSLASH: return PcKey::Backslash;
    // Two SDL keys share this PC key, and with it one slot in swallowed_.
    case SDL_SCANCODE_NONUSHASH: return PcKey::Backslash;
    case SDL_SCANCODE_SEMICOLON: return PcKey::Semicolon;
    case SDL_SCANCODE_APOSTROPHE: return PcKey::Apostrophe;
    case SDL_SCANCODE_GRAVE: return PcKey::Grave;
    case SDL_SCANCODE_COMMA: return PcKey::Comma;
    case SDL_SCANCODE_PERIOD: return PcKey::Period;
    case SDL_SCANCODE_SLASH: return PcKey::Slash;
    case SDL_SCANCODE_CAPSLOCK: return PcKey::CapsLock;
    case SDL_SCANCODE_F11: return PcKey::F11;
    case SDL_SCANCODE_F12: return PcKey::F12;
    case SDL_SCANCODE_SCROLLLOCK: return PcKey::ScrollLock;
    case SDL_SCANCODE_PAUSE: return PcKey::Break;
    case SDL_SCANCODE_INSERT: return PcKey::Insert;
    case SDL_SCANCODE_HOME: return PcKey::Home;
    case SDL_SCANCODE_PAGEUP: return PcKey::PageUp;
    case SDL_SCANCODE_DELETE: return PcKey::Delete;
    case SDL_SCANCODE_END: return PcKey::End;
    case SDL_SCANCODE_PAGEDOWN: return PcKey::PageDown;
    case SDL_SCANCODE_RIGHT: return PcKey::Right;
    case SDL_SCANCODE_LEFT: return PcKey::Left;
    case SDL_SCANCODE_DOWN: return PcKey::Down;
    case SDL_SCANCODE_UP: return PcKey::Up;
    case SDL_SCANCODE_NUMLOCKCLEAR: return PcKey::NumLock;
    case SDL_SCANCODE_KP_DIVIDE: return PcKey::KeypadDivide;
    case SDL_SCANCODE_KP_MULTIPLY: return PcKey::KeypadMultiply;
    case SDL_SCANCODE_KP_MINUS: return PcKey::KeypadMinus;
    case SDL_SCANCODE_KP_PLUS: return PcKey::KeypadPlus;
    case SDL_SCANCODE_KP_ENTER: return PcKey::KeypadEnter;
    case SDL_SCANCODE_KP_1: return PcKey::Keypad1;
    case SDL_SCANCODE_KP_2: return PcKey::Keypad2;
    case SDL_SCANCODE_KP_3: return PcKey::Keypad3;
    case SDL_SCANCODE_KP_4: return PcKey::Keypad4;
    case SDL_SCANCODE_KP_5: return PcKey::Keypad5;
    case SDL_SCANCODE_KP_6: return PcKey::Keypad6;
    case SDL_SCANCODE_KP_7: return PcKey::Keypad7;
    case SDL_SCANCODE_KP_8: return PcKey::Keypad8;
    case SDL_SCANCODE_KP_9: return PcKey::Keypad9;
    case SDL_SCANCODE_KP_0: return PcKey::Keypad0;
    case SDL_SCANCODE_KP_PERIOD: return PcKey::KeypadPeriod;
    case SDL_SCANCODE_NONUSBACKSLASH: return PcKey::Extra102;
    case SDL_SCANCODE_LCTRL: return PcKey::LeftCtrl;
    case SDL_SCANCODE_LSHIFT: return PcKey::LeftShift;
    case SDL_SCANCODE_LALT: return PcKey::LeftAlt;
    case SDL_SCANCODE_RCTRL: return PcKey::RightCtrl;
    case SDL_SCANCODE_RSHIFT: return PcKey::RightShift;
    case SDL_SCANCODE_RALT: return PcKey::RightAlt;
    default: return PcKey::None;
  }
}

bool TypedKeys::keyDown(SDL_Scancode scancode, Uint16 mods, bool repeat) {
  // SDL sends a key's text right after the key: a press still waiting got none.
  dropPendingPress();
  const PcKey key = pcKeyFor(scancode);
  repeatText_ = false;
  // A key the PC has not got (one an on-screen keyboard or input method sent
  // on a spare keycode): only its text, if any, reaches the program.
  if (key == PcKey::None) return false;
  // Tested after None, so that a held key the PC lacks still gets its text through on each repeat.
  if (repeat) {
    repeatText_ = true;
    return false;
  }
  if (mayType(key, mods)) {
    pendingPress_ = key;
    return false;
  }
  return input_.pressKey(key, 0);
}

bool TypedKeys::text(std::string_view utf8) {
  if (repeatText_) {
    repeatText_ = false;
    return false;
  }
  // The first character goes with the key pressed for it; the others, and
  // text without a key, go on their own.
  bool sent = false;
  size_t pos = 0;
  while (pos < utf8.size()) {
    // Only decodeUtf8 can move pos forward here; the loop depends on it.
    const auto cp = cp437::decodeUtf8(utf8, pos);
    const auto byte = cp ? cp437::fromUnicode(*cp) : std::nullopt;
    // With A pending and the text "ab", a goes out with the key press and b through typeCharacter.
    // If the first character has no code page 437 byte, the press is dropped and later characters
    // still go out alone.
    if (pendingPress_ && byte) {
      // The call stands left of the || so that an earlier success cannot skip it.
      sent = input_.pressKey(*pendingPress_, *byte) || sent;
      pendingPress_.reset();
    } else if (pendingPress_) {
      dropPendingPress();
    } else if (byte) {
      sent = input_.typeCharacter(*byte) || sent;
    }
    // Tested last, so that undecodable text still drops a waiting press before the loop ends.
    if (!cp) break;
  }
  return sent;
}

// Dropping comes first: a key released before its text arrived is marked as swallowed, and this
// same release is then held back.
bool TypedKeys::keyUp(SDL_Scancode scancode) {
  dropPendingPress();
  repeatText_ = false;
  const PcKey key = pcKeyFor(scancode);
  if (key == PcKey::None) return false;
  bool& swallowed = swallowed_[pc::keyIndex(key)];
  if (swallowed) {
    swallowed = false;
    return false;
  }
  return input_.releaseKey(key);
}

void TypedKeys::endOfEvents() {
  dropPendingPress();
  // A flag left set would discard unrelated text in a later batch.
  repeatText_ = false;
}

void TypedKeys::keepFromPc(SDL_Scancode scancode) {
  const PcKey key = pcKeyFor(scancode);
  if (key != PcKey::None) swallowed_[pc::keyIndex(key)] = true;
}

void TypedKeys::dropPendingPress() {
  if (!pendingPress_) return;
  // The PC never saw this press, so its release must not arrive alone.
  swallowed_[pc::keyIndex(*pendingPress_)] = true;
  pendingPress_.reset();
}

}  // namespace kv9::host
