#pragma once
// The viewer's module state, for the duration of one ViewArticle call.

#include <cstdint>

#include "platform/hw/mouse_calls.h"
#include "platform/machine/types.h"
#include "platform/rtl/short_string.h"
#include "reader/viewer/article_line.h"

namespace kv9::reader::viewer {

inline constexpr size_t kKeyLength = 20;
inline constexpr int kPageRows = 24;
inline constexpr uint8_t kLastLeftColumn = 180;

extern rtl::ShortString<kKeyLength> ArticleKey;  // the article's key in artikel.dat
extern ArticleLine* FirstLine;   // the first line, or none
extern int32_t LineCount;        // lines in the list, the "*Ende*" line with them
extern ArticleLine* TopLine;     // the line in screen row 1
extern int32_t TopIndex;         // its 0-based place in the list
extern uint8_t LeftColumn;       // the first character shown, 1-180
extern uint8_t ArticleColour;    // the caller's colour for the article
extern uint8_t SavedTextAttr;    // the caller's text attribute, back on exit
extern pc::FarPtr HeapMark;      // the heap before the article was loaded

extern hw::MouseCalls Mouse;     // the viewer's driver calls
extern bool MousePresent;
extern uint16_t Buttons;         // the mouse buttons at the last poll
extern int MouseColumn;          // the pointer's text cell at the last poll
extern int MouseRow;

// The text cursor's shape while it is hidden.
extern uint8_t CursorStart;
extern uint8_t CursorEnd;
extern bool CursorHidden;

}  // namespace kv9::reader::viewer
