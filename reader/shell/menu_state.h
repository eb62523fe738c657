#pragma once
// The reader's menu position, kept across every action: the page on screen
// and the highlight bar's row and column; and the pointer position taken for
// the current dispatch.

#include <cstdint>

namespace kv9::reader::shell {

inline constexpr int16_t kMenuRows = 21;

extern uint8_t MenuPage;     // 0 or 1
extern int16_t MenuRow;      // 0-20
extern int16_t MenuColumn;   // 0 or 1
extern int16_t ClickX, ClickY;

}  // namespace kv9::reader::shell
