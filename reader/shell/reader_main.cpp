#include "reader/shell/reader_main.h"

#include "platform/crt/crt.h"
#include "reader/charts/charts.h"
#include "reader/music/music.h"
#include "reader/shell/enter_text_screen.h"
#include "reader/shell/menu_screen.h"
#include "reader/shell/menu_state.h"
#include "reader/startup/music_link.h"

namespace kv9::reader::shell {

void ReaderMain() {
  // The modules in order; the run-time support is already running. The
  // graphics library starts with the first picture.
  crt::init();
  music::InitMusic();
  startup::StopMusicOnEveryEnd();
  charts::InitWindows();
  InitTextScreen();
  // The menu's first page.
  MenuPage = 0;
  RedrawMenu();
  // The menu, until one of its buttons ends the program.
  for (;;) MenuLoopPass();
}

}  // namespace kv9::reader::shell
