/*
 * Decides by range for plain scan codes and by name for grey keys, so Keyboard can ignore codes
 * without a key.
 */
#include "platform/machine/keyboard_keys.h"

namespace kv9::pc {

bool isKnownKey(PcKey key) {
  const uint16_t v = static_cast<uint16_t>(key);
  if (v >= 0x01 && v <= 0x53) return true;
  if (v >= 0x56 && v <= 0x58) return true;
  // Grey codes have gaps (0xE04C is no key), so one missing here is dropped by Keyboard::press and
  // release.
  switch (key) {
    case PcKey::KeypadEnter: case PcKey::RightCtrl: case PcKey::KeypadDivide: case PcKey::RightAlt:
    case PcKey::Break: case PcKey::Home: case PcKey::Up: case PcKey::PageUp: case PcKey::Left:
    case PcKey::Right: case PcKey::End: case PcKey::Down: case PcKey::PageDown: case PcKey::Insert:
    case PcKey::Delete:
      return true;
    default:
      return false;
  }
}

}  // namespace kv9::pc
