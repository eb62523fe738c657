// Keyboard navigation: cursor keys move the bar over the entries that
// exist, the page keys switch the page, Enter puts the pointer on the bar's
// entry so that the menu loop handles it like a click.
//
// The navigation takes its key from the BIOS buffer as soon as one is
// there, so a quick tap acts at once; of the keys that piled up while the
// menu was busy only the newest counts, so a held key acts once per repeat
// and never runs on after it is let go.

#include "reader/shell/menu_keys.h"

#include "platform/crt/crt.h"
#include "platform/hw/scan_codes.h"
#include "platform/pc.h"
#include "reader/shell/availability.h"
#include "reader/shell/highlight_bar.h"
#include "reader/shell/menu_state.h"
#include "reader/shell/mouse.h"

namespace kv9::reader::input {
namespace {

using shell::MenuColumn;
using shell::MenuPage;
using shell::MenuRow;

// The BIOS keyboard buffer's pointers (offsets in segment 0040h).
constexpr uint16_t kBiosData = 0x40, kBufferHead = 0x1A, kBufferTail = 0x1C, kBufferStart = 0x80,
                   kBufferEnd = 0x82;

constexpr uint8_t kSmallB = 0x62, kCapitalB = 0x42;

bool IsCursorKey(uint8_t k) { return k == hw::kUpKey || k == hw::kDownKey || k == hw::kLeftKey || k == hw::kRightKey; }

}  // namespace

bool KeyIsDown() {
  if (pc::portIn(hw::kKeyboardDataPort) & hw::kReleaseBit) return false;  // the last scan code was a release
  // Head = tail: the buffer is empty (both share their high byte).
  pc::poke(kBiosData, kBufferHead, pc::peek(kBiosData, kBufferTail));
  return true;
}

void DropOlderKeys() {
  const uint16_t head = pc::peekWord(kBiosData, kBufferHead);
  const uint16_t tail = pc::peekWord(kBiosData, kBufferTail);
  if (head == tail) return;
  const uint16_t start = pc::peekWord(kBiosData, kBufferStart);
  const uint16_t end = pc::peekWord(kBiosData, kBufferEnd);
  const uint16_t newest = tail == start ? static_cast<uint16_t>(end - 2) : static_cast<uint16_t>(tail - 2);
  pc::pokeWord(kBiosData, kBufferHead, newest);
}

bool KeyboardNavigate() {
  // No key waiting: nothing is read.
  if (!crt::keyPressed()) return false;
  DropOlderKeys();

  // Characters and scan codes share one value space.
  uint8_t k = crt::readKey();
  if (k == 0) k = crt::readKey();

  // Off with the bar at its old place.
  if (IsCursorKey(k)) menu::ToggleHighlightBar();

  // Move the bar, turn the page, or put the pointer on the entry for Enter.
  switch (k) {
    case hw::kUpKey: MoveBarUp(); break;
    case hw::kDownKey: MoveBarDown(); break;
    case hw::kLeftKey: MoveBarLeft(); break;
    case hw::kRightKey: MoveBarRight(); break;
    case hw::kPageUpKey:
    case hw::kPageDownKey:
    case kSmallB:
    case kCapitalB: menu::SwitchMenuPage(); break;
    case hw::kEnterKey:
      // Onto the entry's bullet box, inside its hot spot.
      SetMousePos(static_cast<int16_t>(290 * MenuColumn + 35),
                  static_cast<int16_t>(10 * MenuRow + 232 + (MenuPage == 1 ? 5 : 0)));
      break;
    default: break;
  }

  // The bar at its new place.
  if (IsCursorKey(k)) menu::ToggleHighlightBar();

  // Enter opens the entry under the bar.
  return k == hw::kEnterKey;
}

}  // namespace kv9::reader::input
