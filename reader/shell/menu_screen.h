#pragma once
// The menu screen and what the menu's entries and buttons do.

#include "platform/rtl/short_string.h"

namespace kv9::reader::shell {

// The whole menu anew: background picture, the page, the pointer's window
// and the pointer, the bar.
void RedrawMenu();

// One article in the viewer on the reader's text screen, then the menu.
void OpenArticle(const rtl::String& key);

// The picture on the reader's own screen until a key, then the menu.
void ShowPictureEntry(const rtl::String& name);
// The picture in a mode of its own until a key, then the menu.
void ViewPictureEntry(const rtl::String& name);
// The imprint picture with its flashing colour until a key goes down.
void ShowImprint();

// Ends the reader: music off, graphics off, text mode, exit code 0.
[[noreturn]] void ExitReader();

// The menu loop's dispatch on ClickX, ClickY: at most one action.
void DispatchClick();
// One pass of the menu loop.
void MenuLoopPass();

}  // namespace kv9::reader::shell
