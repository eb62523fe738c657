/*
 * Checks the mapping from mouse coordinates to menu entries and buttons, and holds it against the
 * items the menu draws. Entries are looked up by page, column and y, buttons by x alone. The last
 * two tests walk the drawn items of both pages: bullets must coincide with hot spots, and headings
 * must stay clear of positions the bar can take.
 */
#include "reader/shell/hot_spots.h"

#include <gtest/gtest.h>

#include <string>

#include "reader/shell/availability.h"
#include "reader/shell/menu_pages.h"

namespace kv9::reader::shell {
namespace {

struct EntryCase {
  int page, column;
  int16_t y;
  const char* what;  // nullptr: no entry
};

// Row r covers y 230 + 10r to 239 + 10r on page 0 and starts five pixels lower on page 1. So y 439
// on page 0 is still row 20, while y 244 on page 1 is the empty row 0 and 245 begins row 1.
TEST(HotSpots, EntriesAreFoundByTheirTenPixelRows) {
  const EntryCase cases[] = {
      {0, 0, 230, "@Vorwuerg>"}, {0, 0, 239, "@Vorwuerg>"}, {0, 0, 240, nullptr},  // row 1 left is empty
      {0, 0, 259, nullptr},      {0, 0, 260, "@Rvx>"},      {0, 0, 439, "@Party4>"},
      {0, 0, 440, nullptr},      {0, 1, 249, "@P5>"},       {0, 1, 399, "@PP&P>"},
      {0, 1, 400, nullptr},      {1, 0, 244, nullptr},      {1, 0, 245, "@Archi9>"},
      {1, 0, 404, "@Auszug>"},   {1, 1, 254, "art.pcx"},    {1, 1, 255, "metall4.pcx"},
      {1, 1, 404, "kv9impr.pcx"}, {1, 1, 434, nullptr},     {1, 1, 444, ""},
      {1, 1, 445, nullptr},      {2, 0, 250, nullptr},
  };
  for (const EntryCase& c : cases) {
    const auto entry = FindEntry(c.page, c.column, c.y);
    SCOPED_TRACE("page " + std::to_string(c.page) + " column " + std::to_string(c.column) + " y " +
                 std::to_string(c.y));
    if (!c.what) {
      EXPECT_FALSE(entry);
    } else {
      ASSERT_TRUE(entry);
      EXPECT_EQ(entry->what, c.what);
    }
  }
  // Each y lies inside an entry's row, for instance 260 in row 2's 255 to 264, so the results can
  // be dereferenced.
  EXPECT_EQ(FindEntry(1, 1, 440)->action, EntryAction::Quit);
  EXPECT_EQ(FindEntry(1, 1, 250)->action, EntryAction::PictureOnScreen);
  EXPECT_EQ(FindEntry(1, 1, 260)->action, EntryAction::StandAlonePicture);
  EXPECT_EQ(FindEntry(1, 1, 400)->action, EntryAction::Imprint);
}

TEST(HotSpots, ButtonsAreHitInTheirRangesAndNotInTheGaps) {
  for (int16_t x = 0; x <= 640; ++x) {
    const auto button = FindButton(x);
    const bool gap = x == 0 || (x >= 66 && x <= 69) || (x >= 308 && x <= 311) || (x >= 485 && x <= 488) ||
                     (x >= 584 && x <= 587) || (x >= 611 && x <= 614) || x >= 637;
    EXPECT_EQ(button.has_value(), !gap) << "x " << x;
    if (button) {  // x1 + 1 to x2 + 1 of the frame, the quit button's from 1
      EXPECT_GE(x, button->action == ButtonAction::Quit ? 1 : button->frame.x1 + 1) << "x " << x;
      EXPECT_LE(x, button->frame.x2 + 1) << "x " << x;
    }
  }
  // Mostly edge pixels: 70 and 489 are the first after a gap, 484 and 610 the last before one.
  EXPECT_EQ(FindButton(1)->action, ButtonAction::Quit);
  EXPECT_EQ(FindButton(70)->action, ButtonAction::PageSwitch);
  EXPECT_EQ(FindButton(484)->action, ButtonAction::ChartsVoting);
  EXPECT_EQ(FindButton(489)->action, ButtonAction::MusicOff);
  EXPECT_EQ(FindButton(610)->action, ButtonAction::Music1);
  EXPECT_EQ(FindButton(630)->action, ButtonAction::Music2);
}

// The drawn bullets and the hot spots must be the same boxes.
TEST(HotSpots, LieOnTheDrawnBulletsOfBothPages) {
  for (int page = 0; page < 2; ++page) {
    int entries = 0;
    for (const menu::MenuItem& item : menu::MenuPageItems(page)) {
      if (item.kind != menu::ItemKind::Entry) continue;
      ++entries;
      // Any other x counts as the right column for now; the next assertion rejects an x that is
      // neither column's.
      const int column = item.x == kColumnX[0] ? 0 : 1;
      ASSERT_EQ(item.x, kColumnX[column]);
      const auto entry = FindEntry(page, column, item.y);
      ASSERT_TRUE(entry) << "page " << page << " item at y " << item.y;
      // FindEntry accepts any y within the ten pixels; going back through EntryTop proves the
      // bullet sits exactly on the row's top.
      EXPECT_EQ(EntryTop(page, entry->row), item.y);
    }
    // The count keeps the test from passing on an empty or shortened item list.
    EXPECT_EQ(entries, 29) << "page " << page;
  }
}

// A heading must never lie under a bar: its rows hold no available position.
TEST(HotSpots, HeadingsShareNoRowWithTheBar) {
  for (int page = 0; page < 2; ++page) {
    for (const menu::MenuItem& item : menu::MenuPageItems(page)) {
      if (item.kind != menu::ItemKind::Heading) continue;
      const int column = item.x == kColumnX[0] ? 0 : 1;
      for (int16_t row = 0; row < 21; ++row) {
        // The bar starts two pixels above its row's hot spot, hence 228 and not 230.
        const int barTop = 10 * row + 228 + (page == 1 ? 5 : 0);
        // Both ranges include their ends: eight pixel rows of heading, eleven of bar. A heading at
        // y 250 would cover 250 to 257 and meet row 2's bar on page 0 (248 to 258), but not row
        // 3's, which starts at 258.
        const bool overlaps = barTop <= item.y + 7 && item.y <= barTop + 10;
        if (overlaps) {
          EXPECT_FALSE(input::MenuAvailability(page, row, column)) << "page " << page << " row " << row;
        }
      }
    }
  }
}

}  // namespace
}  // namespace kv9::reader::shell
