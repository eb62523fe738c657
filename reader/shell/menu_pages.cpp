// Drawing a menu page: the white title area, then the headings and the
// entries in table order. An entry is a bullet box in the light back-slash
// pattern over its shadow, and its title 15 pixels to the right.

#include "reader/shell/menu_pages.h"

#include "content/builtin/builtin_text.h"
#include "platform/graph/graph.h"

namespace kv9::reader::menu {
namespace {

constexpr int16_t kTitleColour = 4, kHeadingColour = 1, kBulletColour = 3, kAreaColour = 15;

std::string_view ItemTitle(const MenuItem& item) {
  if (item.contentKey.empty()) return item.text.view();
  if (item.contentKey == kPictureTitleKey) return content::kvwerb2Title();
  return content::menuContentTitle(item.contentKey);
}

}  // namespace

void DrawMenuPage(uint8_t page) {
  if (page > 1) return;
  // Clears the whole title area.
  graph::setColor(kTitleColour);
  graph::setFillStyle(graph::kSolidFill, kAreaColour);
  graph::bar(3, 213, 636, 476);
  // Every entry and heading of the page.
  for (const MenuItem& item : MenuPageItems(page)) {
    const std::string_view title = ItemTitle(item);
    if (item.kind == ItemKind::Entry) {
      DrawMenuEntry(item.x, item.y, title);
    } else {
      DrawMenuHeading(item.x, item.y, 0, 1, kHeadingColour, title);
      graph::setColor(kTitleColour);
    }
  }
}

void DrawMenuEntry(int16_t x, int16_t y, std::string_view title) {
  // The shadow in the background colour.
  graph::setFillStyle(graph::kEmptyFill, 0);
  graph::bar(x + 2, y + 2, x + 11, y + 9);
  // The bullet.
  graph::setFillStyle(graph::kLtBkSlashFill, kBulletColour);
  graph::bar(x, y, x + 9, y + 7);
  // The title right of the bullet.
  graph::outTextXY(x + 15, y, title);
}

void DrawMenuHeading(int16_t x, int16_t y, int16_t font, int16_t size, int16_t colour, std::string_view text) {
  graph::setColor(colour);
  graph::setTextStyle(font, graph::kHorizDir, size);
  graph::outTextXY(x, y, text);
}

}  // namespace kv9::reader::menu
