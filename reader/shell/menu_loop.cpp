// The menu loop: a left click in the menu area or a key, then the action of
// the hot spot under the pointer. Enter works by moving the pointer onto the
// bar's entry, so keys and clicks take the same way.

#include "platform/crt/crt.h"
#include "reader/charts/charts.h"
#include "reader/music/music.h"
#include "reader/shell/buttons.h"
#include "reader/shell/enter_text_screen.h"
#include "reader/shell/highlight_bar.h"
#include "reader/shell/hot_spots.h"
#include "reader/shell/menu_keys.h"
#include "reader/shell/menu_screen.h"
#include "reader/shell/menu_state.h"
#include "reader/shell/mouse.h"

namespace kv9::reader::shell {
namespace {

void RunEntryAction(const EntryHotSpot& entry) {
  switch (entry.action) {
    case EntryAction::Article: OpenArticle(entry.what); break;
    case EntryAction::PictureOnScreen: ShowPictureEntry(entry.what); break;
    case EntryAction::StandAlonePicture: ViewPictureEntry(entry.what); break;
    case EntryAction::Imprint: ShowImprint(); break;
    case EntryAction::Quit: ExitReader();
  }
}

// Press, 100 ms, the music choice, release.
void ChooseMusic(const Rect& f, const char* word) {
  menu::PressButton(f.x1, f.y1, f.x2, f.y2);
  crt::delay(100);
  music::MusicChoice(word);
  menu::ReleaseButton(f.x1, f.y1, f.x2, f.y2);
}

void RunButtonAction(const ButtonHotSpot& button) {
  const Rect& f = button.frame;
  switch (button.action) {
    case ButtonAction::Quit:
      menu::PressButton(f.x1, f.y1, f.x2, f.y2);
      crt::delay(100);
      menu::ReleaseButton(f.x1, f.y1, f.x2, f.y2);
      crt::delay(100);
      ExitReader();
    case ButtonAction::PageSwitch:
      menu::PressButton(f.x1, f.y1, f.x2, f.y2);
      menu::SwitchMenuPage();
      menu::ReleaseButton(f.x1, f.y1, f.x2, f.y2);
      break;
    case ButtonAction::ChartsVoting:
      // Straight from the graphics screen into the text screen; the whole
      // menu is drawn again before the release.
      menu::PressButton(f.x1, f.y1, f.x2, f.y2);
      EnterTextScreen();
      charts::RunChartsVoting();
      RedrawMenu();
      menu::ReleaseButton(f.x1, f.y1, f.x2, f.y2);
      break;
    case ButtonAction::MusicOff: ChooseMusic(f, "Aus"); break;
    case ButtonAction::Music1: ChooseMusic(f, "mod1"); break;
    case ButtonAction::Music2: ChooseMusic(f, "mod2"); break;
  }
}

// A column's entry under the pointer, when the pointer is over the column's bullets.
void RunColumnEntry(int page, int column) {
  if (ClickX < kColumnX[column] || ClickX > kColumnX[column] + kHotSpotWidth - 1) return;
  if (const auto entry = FindEntry(page, column, ClickY)) RunEntryAction(*entry);
}

}  // namespace

void DispatchClick() {
  // Page 0: the entries of both columns.
  if (MenuPage == 0) {
    RunColumnEntry(0, 0);
    RunColumnEntry(0, 1);
  }
  // Page 1: the entries of both columns.
  if (MenuPage == 1) {
    RunColumnEntry(1, 0);
    RunColumnEntry(1, 1);
  }
  // The buttons work on both pages.
  if (ClickY >= kButtonBarY1 && ClickY <= kButtonBarY2) {
    if (const auto button = FindButton(ClickX)) RunButtonAction(*button);
  }
}

void MenuLoopPass() {
  // Only the left button alone is a click; keys only when there was none.
  if (!input::MouseClickIn(0, 180, 630, 460, 1) && !input::KeyboardNavigate()) return;
  // Read again from the driver.
  ClickX = input::MouseX();
  ClickY = input::MouseY();
  // Whatever the click hit.
  DispatchClick();
}

}  // namespace kv9::reader::shell
