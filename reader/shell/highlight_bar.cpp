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
  // 1.
  graph::setWriteMode(graph::kXorPut);
  input::HidePointer();
  // 2. From 2 pixels above the entry's top to 1 below its text.
  const int top = 10 * MenuRow + 228 + (MenuPage == 1 ? 5 : 0);
  const int bottom = top + 10;
  // 3.
  const int left = 290 * MenuColumn + 43, right = 290 * MenuColumn + 315;
  for (int y = top; y <= bottom; ++y) graph::line(left, y, right, y);
  // 4.
  graph::setWriteMode(graph::kCopyPut);
  input::ShowPointer();
}

void SwitchMenuPage() {
  // 1.
  crt::delay(100);
  input::HidePointer();
  // 2.
  ToggleHighlightBar();
  // 3.
  DrawMenuPage(static_cast<uint8_t>(1 - MenuPage));
  MenuPage = static_cast<uint8_t>(1 - MenuPage);
  // 4. The first entry of the left column: row 0 on page 0, row 1 on page 1.
  MenuRow = MenuPage;
  MenuColumn = 0;
  // 5.
  ToggleHighlightBar();
  input::ShowPointer();
}

}  // namespace kv9::reader::menu
