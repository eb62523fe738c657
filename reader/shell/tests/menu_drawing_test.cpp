// The menu's drawing on the real background picture: the bar, the button
// bevels and the page switch.

#include <gtest/gtest.h>

#include <array>
#include <utility>

#include "platform/graph/graph.h"
#include "reader/shell/buttons.h"
#include "reader/shell/highlight_bar.h"
#include "reader/shell/menu_screen.h"
#include "reader/shell/menu_state.h"
#include "reader/shell/tests/menu_fixture.h"

namespace kv9::reader::shell {
namespace {

using Planes = std::array<std::array<uint8_t, pc::VgaState::kPlaneSize>, 4>;

class MenuDrawing : public MenuFixture {};

TEST_F(MenuDrawing, TheBarOnTheQuitEntryCoversItsRowsOverTheTitle) {
  Planes without{}, with{};
  ASSERT_EQ(RunMenu("wait 1\n",
                [&] {
                  MenuPage = 1;
                  MenuRow = 20;
                  MenuColumn = 1;
                  // RedrawMenu ends by toggling the bar on, so the next toggle takes it off. Both
                  // screens are copied while the program runs, as the second overwrites the first.
                  RedrawMenu();                // with the bar
                  with = Vga().planes;
                  menu::ToggleHighlightBar();  // without
                  without = Vga().planes;
                }),
            0);
  // ScreenColour reads from a VgaState, so the snapshot is put into the machine's planes first.
  // This replaces the screen the program left.
  auto colour = [&](const Planes& planes, int x, int y) {
    Vga().planes = planes;
    return ScreenColour(Vga(), x, y);
  };
  // x 333-605, y 433-443: the white title area turns 11, the title's colour 4 turns 0.
  for (auto [x, y] : {std::pair{333, 433}, std::pair{605, 443}, std::pair{500, 438}}) {
    // The bar flips bit 2 of the colour: 15 (1111) becomes 11 (1011), and 4 (0100) becomes 0.
    EXPECT_EQ(colour(without, x, y), 15) << x << "," << y;
    EXPECT_EQ(colour(with, x, y), 11) << x << "," << y;
  }
  int titlePixels = 0;
  // Seven characters of 8 by 8 pixels, starting at (335, 435).
  for (int x = 335; x < 335 + 7 * 8; ++x) {
    for (int y = 435; y < 443; ++y) {
      if (colour(without, x, y) != 4) continue;
      ++titlePixels;
      EXPECT_EQ(colour(with, x, y), 0) << x << "," << y;
    }
  }
  // Without this the loop above would also pass if no title had been drawn.
  EXPECT_GT(titlePixels, 20) << "\"Ende!!!\" is drawn in colour 4";
  // One point just beyond each side: left, right, above and below.
  for (auto [x, y] : {std::pair{332, 438}, std::pair{606, 438}, std::pair{400, 432}, std::pair{400, 444}}) {
    EXPECT_EQ(colour(with, x, y), colour(without, x, y)) << "outside the bar: " << x << "," << y;
  }
}

TEST_F(MenuDrawing, ToggledTwiceTheScreenIsAsItWas) {
  bool same = false;
  ASSERT_EQ(RunMenu("wait 1\n",
                [&] {
                  RedrawMenu();
                  const Planes before = Vga().planes;
                  menu::ToggleHighlightBar();
                  // A toggle that drew nothing would also leave the screen as it was, so the first
                  // one has to change something.
                  const bool changed = Vga().planes != before;
                  menu::ToggleHighlightBar();
                  same = changed && Vga().planes == before;
                }),
            0);
  EXPECT_TRUE(same);
}

TEST_F(MenuDrawing, PressAndReleaseSwapTheBevelColours) {
  struct Seen {
    int corner, lowerEdge, colourAfterPress, colourAfterRelease;
    std::array<int, 4> pressed, released;  // top row y1, outer top y1-1, bottom y2+2, right x2+1
  } seen{};
  ASSERT_EQ(RunMenu("wait 1\n",
                [&] {
                  RedrawMenu();
                  // The page switch button's frame: (69, 184)-(306, 206).
                  seen.corner = graph::getPixel(68, 183);
                  // Taken before the press: the raised button's upper left and lower right edge
                  // colours, which the later expectations are built on.
                  seen.lowerEdge = graph::getPixel(307, 207);
                  // Colour 4 differs from the 7 expected after the press, so a drawing colour that
                  // is given back can be told from one left behind.
                  graph::setColor(4);
                  menu::PressButton(69, 184, 306, 206);
                  seen.colourAfterPress = graph::getColor();
                  // x 150 and y 195 lie well away from the corners, where two edges meet.
                  seen.pressed = {graph::getPixel(150, 184), graph::getPixel(150, 183), graph::getPixel(150, 208),
                                  graph::getPixel(307, 195)};
                  menu::ReleaseButton(69, 184, 306, 206);
                  seen.colourAfterRelease = graph::getColor();
                  seen.released = {graph::getPixel(150, 184), graph::getPixel(150, 183), graph::getPixel(150, 208),
                                   graph::getPixel(307, 195)};
                }),
            0);
  EXPECT_NE(seen.corner, seen.lowerEdge) << "the background's button is raised";
  // Pressed, the top edge takes the colour the lower edge had; released, it has the corner's
  // colour again.
  EXPECT_EQ(seen.pressed, (std::array<int, 4>{seen.lowerEdge, seen.lowerEdge, 7, 7}));
  EXPECT_EQ(seen.released, (std::array<int, 4>{seen.corner, seen.corner, 0, 0}));
  EXPECT_EQ(seen.colourAfterPress, 7) << "the press leaves its last colour";
  EXPECT_EQ(seen.colourAfterRelease, 4) << "the release gives the drawing colour back";
}

TEST_F(MenuDrawing, ThePageSwitchPutsTheBarOnTheFirstEntry) {
  struct Position {
    int page, row, column;
    bool barShown;
  };
  std::array<Position, 2> seen{};
  ASSERT_EQ(RunMenu("wait 1\n",
                [&] {
                  // Starts on page 0 at row 7 of the right column, so that page, row and column
                  // all have to change.
                  MenuRow = 7;
                  MenuColumn = 1;
                  RedrawMenu();
                  menu::SwitchMenuPage();
                  // The bar on page 1 row 1 covers y 243-253 over the left column's titles.
                  seen[0] = {MenuPage, MenuRow, MenuColumn, graph::getPixel(300, 250) == 11};
                  menu::SwitchMenuPage();
                  // Back on page 0, row 0's bar covers y 228 to 238, so y 235 is inside it. Colour
                  // 11 is the white title area under the bar.
                  seen[1] = {MenuPage, MenuRow, MenuColumn, graph::getPixel(300, 235) == 11};
                }),
            0);
  EXPECT_EQ(seen[0].page, 1);
  // Row 0 of page 1's left column is empty, which makes row 1 the first entry.
  EXPECT_EQ(seen[0].row, 1);
  EXPECT_EQ(seen[0].column, 0);
  EXPECT_TRUE(seen[0].barShown);
  EXPECT_EQ(seen[1].page, 0);
  EXPECT_EQ(seen[1].row, 0);
  EXPECT_EQ(seen[1].column, 0);
  EXPECT_TRUE(seen[1].barShown);
  // Row 7's bar covered y 298 to 308. A toggle at the new position without one at the old would
  // leave 11 here.
  EXPECT_EQ(ScreenColour(Vga(), 500, 305), 15) << "no bar left at the old place (page 0 row 7 right)";
}

}  // namespace
}  // namespace kv9::reader::shell
