#include "reader/viewer/viewer_state.h"

namespace kv9::reader::viewer {

rtl::ShortString<kKeyLength> Key;
ArticleLine* Head = nullptr;
int32_t Count = 0;
ArticleLine* Top = nullptr;
int32_t TopIndex = 0;
uint8_t LeftColumn = 1;
uint8_t Colour = 0x1E;
uint8_t SavedTextAttr = 0x07;
pc::FarPtr HeapMark;

hw::MouseCalls Mouse;
bool MousePresent = false;
uint16_t Buttons = 0;
int MouseColumn = 1;
int MouseRow = 1;

uint8_t CursorStart = 0;
uint8_t CursorEnd = 0;
bool CursorHidden = false;

}  // namespace kv9::reader::viewer
