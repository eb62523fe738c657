// The highlight bar: 11 exclusive-or lines over the title of the entry at
// the bar's row and column, in the drawing colour (4 whenever the bar is
// drawn), so that the white area shows as colour 11 and the title as 0.

#include "reader/shell/highlight_bar.h"

#include "platform/crt/crt.h"
#include "platform/graph/graph.h"
#include "reader/shell/menu_pages.h"
#include "reader/shell/menu_state.h"
#include "reader/shell/mouse.h"

namespace kv9::reader::menu {

using shell::MenuColumn;
using shell::MenuPage;
using shell::MenuRow;

void ToggleHighlightBar() {
  // XOR drawing, so that a second call takes the bar away again; the pointer off meanwhile.
  graph::setWriteMode(graph::kXorPut);
  input::HidePointer();
  // From 2 pixels above the entry's top to 1 below its text.
  const int top = 10 * MenuRow + 228 + (MenuPage == 1 ? 5 : 0);
  const int bottom = top + 10;
  // The bar across the column, one line per pixel row.
  const int left = 290 * MenuColumn + 43, right = 290 * MenuColumn + 315;
  for (int y = top; y <= bottom; ++y) graph::line(left, y, right, y);
  // Plain drawing again, and the pointer back.
  graph::setWriteMode(graph::kCopyPut);
  input::ShowPointer();
}

void SwitchMenuPage() {
  // A short pause, and the pointer off while the page changes.
  crt::delay(100);
  input::HidePointer();
  // Off with the bar on the old page.
  ToggleHighlightBar();
  // The other page.
  DrawMenuPage(static_cast<uint8_t>(1 - MenuPage));
  MenuPage = static_cast<uint8_t>(1 - MenuPage);
  // The first entry of the left column: row 0 on page 0, row 1 on page 1.
  MenuRow = MenuPage;
  MenuColumn = 0;
  // The bar on its new entry.
  ToggleHighlightBar();
  input::ShowPointer();
}

}  // namespace kv9::reader::menu
