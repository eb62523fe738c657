#pragma once
// Which highlight bar positions hold a menu entry, and the bar's moves over
// them with the cursor keys.

#include <cstdint>

namespace kv9::reader::input {

// Page 0-1, row 0-20, column 0-1 (false outside).
bool MenuAvailability(int page, int row, int column);

// The cursor-key moves of the bar on the menu state: Up, Down, Left, Right
// step to the next available position in their direction, wrapping round.
void MoveBarUp();
void MoveBarDown();
void MoveBarLeft();
void MoveBarRight();

}  // namespace kv9::reader::input
