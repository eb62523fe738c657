// RedrawMenu: nothing of the menu stays in memory while an action runs;
// every return to the menu reads and decodes the background again.

#include "platform/pc.h"
#include "reader/pictures/pcx_screen.h"
#include "reader/shell/highlight_bar.h"
#include "reader/shell/menu_pages.h"
#include "reader/shell/menu_screen.h"
#include "reader/shell/menu_state.h"
#include "reader/shell/mouse.h"

namespace kv9::reader::shell {

void RedrawMenu() {
  // CRT controller register 8, preset row scan, to 0.
  pc::portOut(0x3D4, 8);
  pc::portOut(0x3D5, 0);
  // Restarts the 640×480 16-colour graphics mode.
  pcx_screen::ShowPcxScreen("KV9Menu");
  // The entries of the current page.
  menu::DrawMenuPage(MenuPage);
  // The pointer stays inside the menu.
  input::SetMouseWindow(0, 183, 630, 463);
  // The pointer back.
  input::ShowPointer();
  // The bar on the current entry.
  menu::ToggleHighlightBar();
}

}  // namespace kv9::reader::shell
