// The menu position: page 0 with the bar on its first entry at start.

#include "reader/shell/menu_state.h"

namespace kv9::reader::shell {

uint8_t MenuPage = 0;
int16_t MenuRow = 0;
int16_t MenuColumn = 0;
int16_t ClickX = 0, ClickY = 0;

}  // namespace kv9::reader::shell
