// The availability table (one row per bar row, page-major) and the searches
// over it. Every column of every page holds an entry, so each search ends.

#include "reader/shell/availability.h"

#include <array>
#include <cstddef>

#include "reader/shell/menu_state.h"

namespace kv9::reader::input {
namespace {

using shell::MenuColumn;
using shell::MenuPage;
using shell::MenuRow;

// [page × 42 + row × 2 + column]: page 0 left, right, then page 1 left, right.
constexpr std::array<uint8_t, 2 * 21 * 2> kMenuAvailability = {
    // page 0
    1, 1,  0, 1,  0, 1,  1, 1,  1, 0,  1, 0,  1, 0,  1, 1,  1, 1,  1, 1,  1, 0,
    1, 0,  1, 0,  1, 0,  1, 1,  1, 1,  1, 1,  1, 0,  1, 0,  1, 0,  1, 0,
    // page 1
    0, 0,  1, 1,  1, 1,  1, 1,  1, 0,  1, 0,  1, 0,  1, 0,  1, 1,  1, 1,  1, 1,
    1, 1,  1, 1,  1, 1,  1, 1,  1, 1,  1, 1,  0, 0,  0, 0,  0, 0,  0, 1,
};

bool Available() { return MenuAvailability(MenuPage, MenuRow, MenuColumn); }

}  // namespace

bool MenuAvailability(int page, int row, int column) {
  if (page < 0 || page > 1 || row < 0 || row >= shell::kMenuRows || column < 0 || column > 1) return false;
  return kMenuAvailability[static_cast<std::size_t>(page * 42 + row * 2 + column)] != 0;
}

void MoveBarUp() {
  do {
    if (--MenuRow < 0) MenuRow = shell::kMenuRows - 1;
  } while (!Available());
}

void MoveBarDown() {
  do {
    MenuRow = static_cast<int16_t>((MenuRow + 1) % shell::kMenuRows);
  } while (!Available());
}

void MoveBarLeft() {
  do {
    if (--MenuColumn < 0) MenuColumn = 1;
  } while (!Available());
}

void MoveBarRight() {
  do {
    MenuColumn = static_cast<int16_t>((MenuColumn + 1) % 2);
  } while (!Available());
}

}  // namespace kv9::reader::input
