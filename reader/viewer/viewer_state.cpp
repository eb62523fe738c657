/*
 * Shared storage for the viewer's steps; ViewArticle sets most of it anew on each call.
 */
#include "reader/viewer/viewer_state.h"

namespace kv9::reader::viewer {

rtl::ShortString<kKeyLength> ArticleKey;
ArticleLine* FirstLine = nullptr;
int32_t LineCount = 0;
ArticleLine* TopLine = nullptr;
int32_t TopIndex = 0;
uint8_t LeftColumn = 1;
uint8_t ArticleColour = 0x1E;
uint8_t SavedTextAttr = 0x07;
pc::FarPtr HeapMark;

hw::MouseCalls Mouse;
bool MousePresent = false;
uint16_t Buttons = 0;
int MouseColumn = 1;
int MouseRow = 1;

uint8_t CursorStart = 0;
uint8_t CursorEnd = 0;
// Must start false, or the first HideTextCursor would return without saving the shape.
bool CursorHidden = false;

}  // namespace kv9::reader::viewer
