/*
 * Checks that MenuAvailability agrees with the hot spots, then tries the four bar moves from a
 * table of start and end positions. The moves take no arguments: they work on the shared MenuPage,
 * MenuRow and MenuColumn, so a case sets all three, makes one move and reads row and column back.
 */
#include "reader/shell/availability.h"

#include <gtest/gtest.h>

#include <ostream>

#include "reader/shell/hot_spots.h"
#include "reader/shell/menu_state.h"

namespace kv9::reader::input {
namespace {

using shell::MenuColumn;
using shell::MenuPage;
using shell::MenuRow;

TEST(MenuAvailability, HoldsAnEntryExactlyWhereAHotSpotIs) {
  for (int page = 0; page < 2; ++page) {
    for (int column = 0; column < 2; ++column) {
      for (int16_t row = 0; row < shell::kMenuRows; ++row) {
        bool hasEntry = false;
        // An empty row leaves hasEntry false, so the test catches a position offered without an
        // entry as well as an entry that cannot be reached.
        for (const auto& entry : shell::EntryHotSpots(page, column)) hasEntry |= entry.row == row;
        EXPECT_EQ(MenuAvailability(page, row, column), hasEntry)
            << "page " << page << " row " << row << " column " << column;
      }
    }
  }
  // One coordinate is out of range in each call; the answer must be a plain false.
  EXPECT_FALSE(MenuAvailability(2, 0, 0));
  EXPECT_FALSE(MenuAvailability(0, 21, 0));
  EXPECT_FALSE(MenuAvailability(0, 0, -1));
}

enum class Move { Up, Down, Left, Right };

struct MoveCase {
  const char* what;
  uint8_t page;
  int16_t row, column;
  Move move;
  int16_t toRow, toColumn;
};

void PrintTo(const MoveCase& c, std::ostream* out) { *out << c.what; }

class BarMoves : public testing::TestWithParam<MoveCase> {};

TEST_P(BarMoves, LandOnTheNextEntry) {
  const MoveCase& c = GetParam();
  // The state is global and still holds the previous case's result, so all three are set again.
  MenuPage = c.page;
  MenuRow = c.row;
  MenuColumn = c.column;
  switch (c.move) {
    case Move::Up: MoveBarUp(); break;
    case Move::Down: MoveBarDown(); break;
    case Move::Left: MoveBarLeft(); break;
    case Move::Right: MoveBarRight(); break;
  }
  EXPECT_EQ(MenuRow, c.toRow) << c.what;
  EXPECT_EQ(MenuColumn, c.toColumn) << c.what;
}

// On page 0 the left column has entries at rows 0 and 3 but none between, so Up from 3 lands on 0.
// Left from (20, 1) on page 1 finds column 0 empty and comes round to column 1 again.
INSTANTIATE_TEST_SUITE_P(
    Cases, BarMoves,
    testing::Values(MoveCase{"up from the top wraps to the bottom", 0, 0, 0, Move::Up, 20, 0},
                    MoveCase{"up skips the heading's rows", 0, 3, 0, Move::Up, 0, 0},
                    MoveCase{"down wraps past empty rows and row 0", 1, 16, 0, Move::Down, 1, 0},
                    MoveCase{"down reaches the quit entry", 1, 16, 1, Move::Down, 20, 1},
                    MoveCase{"down from the quit entry wraps", 1, 20, 1, Move::Down, 1, 1},
                    MoveCase{"right with the other column empty stays", 0, 4, 0, Move::Right, 4, 0},
                    MoveCase{"left with the other column empty stays", 0, 4, 0, Move::Left, 4, 0},
                    MoveCase{"right to an entry", 0, 3, 0, Move::Right, 3, 1},
                    MoveCase{"left wraps to the right column", 1, 20, 1, Move::Left, 20, 1},
                    MoveCase{"up in the right column skips the empty rows", 0, 7, 1, Move::Up, 3, 1}));

}  // namespace
}  // namespace kv9::reader::input
