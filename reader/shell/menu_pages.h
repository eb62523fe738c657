#pragma once
// The two menu pages: section headings and entries (a patterned bullet box
// with its shadow and the title), drawn over the menu background.

#include <cstdint>
#include <span>
#include <string_view>

#include "reader/shell/cp437_title.h"

namespace kv9::reader::menu {

enum class ItemKind : uint8_t { Entry, Heading };

struct MenuItem {
  int16_t x = 0, y = 0;  // top left; the bullet of an entry, the text of a heading
  ItemKind kind = ItemKind::Entry;
  shell::Cp437Title text;     // empty for a title that belongs to the content
  std::string_view contentKey;  // that title's key in the built-in texts
};

// The key of the mailbox poster's title, the one content title that is no article's.
inline constexpr std::string_view kPictureTitleKey = "kvwerb2.pcx";

// The page's items in drawing order (empty for other pages).
std::span<const MenuItem> MenuPageItems(int page);

// Draws page 0 or 1 (nothing for other values); leaves the drawing colour at 4.
void DrawMenuPage(uint8_t page);
void DrawMenuEntry(int16_t x, int16_t y, std::string_view title);
void DrawMenuHeading(int16_t x, int16_t y, int16_t font, int16_t size, int16_t colour, std::string_view text);

}  // namespace kv9::reader::menu
