// Keyboard navigation on a running menu: the keys, the tap that acts at
// once, and the held key without a backlog.

#include "reader/shell/menu_keys.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/crt/crt.h"
#include "platform/pc.h"
#include "reader/shell/menu_screen.h"
#include "reader/shell/menu_state.h"
#include "reader/shell/mouse.h"
#include "reader/shell/tests/menu_fixture.h"

namespace kv9::reader::shell {
namespace {

using pc::kMillisecond;
using pc::kSecond;
using pc::Nanos;

class Keyboard : public MenuFixture {
 protected:
  struct Move {
    Nanos at;
    int page, row, column;
  };

  // Draws the menu at (page, row, column), then hands keys to the navigation
  // until `until`, waiting `busy` ms after each key it acted on.
  std::vector<Move> Navigate(const std::string& script, int page, int row, int column, Nanos until,
                             uint32_t busy = 0, bool* enter = nullptr) {
    std::vector<Move> moves;
    RunMenu(script, [&] {
      MenuPage = static_cast<uint8_t>(page);
      MenuRow = static_cast<int16_t>(row);
      MenuColumn = static_cast<int16_t>(column);
      RedrawMenu();
      while (pc::Machine::current().now() < until) {
        const Move before{0, MenuPage, MenuRow, MenuColumn};
        const bool wasEnter = input::KeyboardNavigate();
        if (wasEnter && enter) *enter = true;
        if (wasEnter || before.page != MenuPage || before.row != MenuRow || before.column != MenuColumn) {
          moves.push_back({pc::Machine::current().now(), MenuPage, MenuRow, MenuColumn});
          if (busy) crt::delay(busy);
        }
      }
    });
    return moves;
  }
};

TEST_F(Keyboard, KeysMoveTheBarSwitchPagesAndSelect) {
  struct Case {
    const char* key;
    int page, row, column;
    int toPage, toRow, toColumn;
  };
  const Case cases[] = {
      {"Up", 0, 3, 0, 0, 0, 0},       {"Shift+H", 0, 3, 0, 0, 0, 0},  {"Down", 0, 0, 0, 0, 3, 0},
      {"Shift+P", 0, 0, 0, 0, 3, 0},  {"Right", 0, 3, 0, 0, 3, 1},    {"Shift+M", 0, 3, 0, 0, 3, 1},
      {"Left", 0, 3, 1, 0, 3, 0},     {"Shift+K", 0, 3, 1, 0, 3, 0},  {"PgDn", 0, 5, 0, 1, 1, 0},
      {"PgUp", 1, 9, 1, 0, 0, 0},     {"Shift+I", 0, 5, 0, 1, 1, 0},  {"Shift+Q", 0, 5, 0, 1, 1, 0},
      {"b", 0, 5, 0, 1, 1, 0},        {"Shift+B", 0, 5, 0, 1, 1, 0},  {"F8", 0, 5, 0, 1, 1, 0},
      {"x", 0, 5, 0, 0, 5, 0},
  };
  for (const Case& c : cases) {
    Navigate("wait 0.3\nkey " + std::string(c.key) + "\nwait 1\n", c.page, c.row, c.column, kSecond);
    EXPECT_EQ(MenuPage, c.toPage) << c.key;
    EXPECT_EQ(MenuRow, c.toRow) << c.key;
    EXPECT_EQ(MenuColumn, c.toColumn) << c.key;
  }
}

TEST_F(Keyboard, EnterPutsThePointerOnTheBarsBullet) {
  int16_t x = 0, y = 0;
  bool enter = false;
  RunMenu("wait 0.3\nkey Enter\nwait 1\n", [&] {
    MenuPage = 1;
    MenuRow = 20;
    MenuColumn = 1;
    RedrawMenu();
    while (!input::KeyboardNavigate()) {
    }
    enter = true;
    input::GetMousePos(x, y);
  });
  EXPECT_TRUE(enter);
  EXPECT_EQ(x, 325);
  EXPECT_EQ(y, 437) << "inside the quit entry's hot spot, y 435-444";
}

TEST_F(Keyboard, ATapActsAtOnce) {
  const auto moves = Navigate("wait 0.5\nkey Down\nwait 2\n", 0, 0, 0, 1500 * kMillisecond);
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_EQ(moves[0].row, 3);
  EXPECT_LT(moves[0].at, 520 * kMillisecond) << "handled while the key was still down";
}

TEST_F(Keyboard, AHeldKeyActsOncePerRepeat) {
  // Down held from 0.5 s to 2.5 s: the press and about 10.9 repeats a second after the first 0.5 s.
  const auto moves = Navigate("wait 0.5\ndown Down\nwait 2\nup Down\nwait 2\n", 0, 0, 0, 3500 * kMillisecond);
  EXPECT_GE(moves.size(), 15u);
  EXPECT_LE(moves.size(), 19u);
  for (const Move& m : moves) EXPECT_LT(m.at, 2510 * kMillisecond) << "nothing after the key is let go";
}

TEST_F(Keyboard, ABusyMenuDropsTheKeysThatPiledUp) {
  // Each handled key keeps the menu busy for 400 ms, four repeats' time.
  const auto moves = Navigate("wait 0.5\ndown Down\nwait 2\nup Down\nwait 2\n", 0, 0, 0, 3500 * kMillisecond, 400);
  EXPECT_GE(moves.size(), 4u);
  EXPECT_LE(moves.size(), 6u);
  ASSERT_FALSE(moves.empty());
  EXPECT_LT(moves.back().at, 2950 * kMillisecond) << "at most the newest key after the release";
}

}  // namespace
}  // namespace kv9::reader::shell
