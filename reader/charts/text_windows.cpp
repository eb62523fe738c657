#include "reader/charts/text_windows.h"

#include <algorithm>

#include "platform/crt/crt.h"
#include "platform/pc.h"
#include "platform/rtl/runtime.h"
#include "reader/charts/text_mouse.h"

namespace kv9::reader::charts {

HeapPtr TopWindow;
HeapPtr FirstButton;
HeapPtr LastButton;

namespace {

bool OnScreen(int column, int row) {
  return column >= 1 && column <= kScreenColumns && row >= 1 && row <= kScreenRows;
}

uint16_t CellOffset(int column, int row) { return static_cast<uint16_t>(((row - 1) * kScreenColumns + column - 1) * 2); }

void PokeCell(int column, int row, uint8_t character, uint8_t attribute) {
  if (!OnScreen(column, row)) return;
  pc::poke(kTextSegment, CellOffset(column, row), character);
  pc::poke(kTextSegment, static_cast<uint16_t>(CellOffset(column, row) + 1), attribute);
}

void PokeAttribute(int column, int row, uint8_t attribute) {
  if (OnScreen(column, row)) pc::poke(kTextSegment, static_cast<uint16_t>(CellOffset(column, row) + 1), attribute);
}

// Frees the buttons from `first` on.
void FreeButtons(HeapPtr first) {
  while (ButtonRecord* button = first.get<ButtonRecord>()) {
    first = button->next;
    rtl::dispose(button);
  }
}

}  // namespace

void InitWindows() {
  TopWindow = HeapPtr::none();
  FirstButton = HeapPtr::none();
  LastButton = HeapPtr::none();
}

void OpenWindow(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  // What the window covers, on the stack.
  TextMouseHide();
  const crt::WindowRect enclosing = crt::currentWindow();
  SavedWindow* saved = rtl::newObject<SavedWindow>();
  saved->below = TopWindow;
  saved->window = {static_cast<uint8_t>(enclosing.left - 1), static_cast<uint8_t>(enclosing.top - 1),
                   static_cast<uint8_t>(enclosing.right - 1), static_cast<uint8_t>(enclosing.bottom - 1)};
  saved->cursorX = static_cast<uint8_t>(crt::whereX());
  saved->cursorY = static_cast<uint8_t>(crt::whereY());
  saved->attribute = crt::textAttr();
  pc::copyFromMemory(kTextSegment, 0, saved->screen);
  TopWindow = HeapPtr::to(saved);
  // The frame on the screen: the window's corners inside the enclosing window.
  const int a = enclosing.left - 1;
  const int d = enclosing.top - 1;
  const int frameX1 = a + x1, frameY1 = d + y1, frameX2 = a + x2, frameY2 = d + y2;
  // The shadow: the window drawn next leaves a strip of it right and below.
  for (int row = frameY1 + 1; row <= frameY2 + 1; ++row) {
    for (int column = frameX1 + 2; column <= frameX2 + 2; ++column) PokeAttribute(column, row, kShadowAttribute);
  }
  // The frame.
  DrawFrame(frameX1, frameY1, frameX2, frameY2, crt::textAttr());
  // The library keeps the enclosing window when the inside is not on the screen.
  crt::window(frameX1 + 1, frameY1 + 1, frameX2 - 1, frameY2 - 1);
  crt::clrScr();
  // The pointer kept inside the new window.
  LimitMouseToWindow();
  TextMouseShow();
  // The buttons added from now on belong to this window.
  saved->buttonMark = LastButton;
}

void DrawFrame(int x1, int y1, int x2, int y2, uint8_t attribute) {
  for (int column = x1 + 1; column <= x2 - 1; ++column) {
    PokeCell(column, y1, 0xCD, attribute);
    PokeCell(column, y2, 0xCD, attribute);
  }
  for (int row = y1 + 1; row <= y2 - 1; ++row) {
    PokeCell(x1, row, 0xBA, attribute);
    PokeCell(x2, row, 0xBA, attribute);
  }
  PokeCell(x1, y1, 0xC9, attribute);
  PokeCell(x2, y2, 0xBC, attribute);
  PokeCell(x1, y2, 0xC8, attribute);
  PokeCell(x2, y1, 0xBB, attribute);
}

void CloseWindow() {
  // No button held and the pointer off; without a window there is nothing to close.
  WaitNoMouseButton();
  TextMouseHide();
  SavedWindow* saved = TopWindow.get<SavedWindow>();
  if (!saved) {
    TextMouseShow();
    return;
  }
  // What the window covered, back on the screen, with the enclosing window, colour and cursor.
  TopWindow = saved->below;
  pc::copyToMemory(kTextSegment, 0, saved->screen);
  crt::window(saved->window[0] + 1, saved->window[1] + 1, saved->window[2] + 1, saved->window[3] + 1);
  crt::setTextAttr(saved->attribute);
  crt::gotoXY(saved->cursorX, saved->cursorY);
  // The buttons added while the window was open go with it.
  if (ButtonRecord* mark = saved->buttonMark.get<ButtonRecord>()) {
    FreeButtons(mark->next);
    mark->next = HeapPtr::none();
    LastButton = saved->buttonMark;
  } else {
    FreeButtons(FirstButton);
    FirstButton = HeapPtr::none();
    LastButton = HeapPtr::none();
  }
  // The saved screen freed; the pointer in the enclosing window again.
  rtl::dispose(saved);
  LimitMouseToWindow();
  TextMouseShow();
  WaitNoMouseButton();
}

void AddButton(uint8_t x, uint8_t y, std::string_view caption) {
  TextMouseHide();
  const uint8_t attribute = crt::textAttr();
  SwapColours();
  crt::gotoXY(x, y);
  crt::write(" ");
  crt::write(caption);
  crt::write(" ");
  crt::setTextAttr(attribute);
  const rtl::String stored(caption);
  ButtonRecord* button = rtl::newObject<ButtonRecord>(ButtonRecord{
      x, static_cast<uint8_t>(std::min<size_t>(x + stored.length() + 1, 255)), y, stored, HeapPtr::none()});
  if (ButtonRecord* last = LastButton.get<ButtonRecord>()) {
    last->next = HeapPtr::to(button);
  } else {
    FirstButton = HeapPtr::to(button);
  }
  LastButton = HeapPtr::to(button);
  TextMouseShow();
}

bool ButtonClicked(std::string_view caption) {
  ReadTextMouse();
  bool clicked = false;
  for (const ButtonRecord* button = FirstButton.get<ButtonRecord>(); button; button = button->next.get<ButtonRecord>()) {
    if (button->caption == caption && button->row == MouseRow && button->firstColumn <= MouseColumn &&
        MouseColumn <= button->lastColumn && MouseButtons == 1) {
      clicked = true;
    }
  }
  return clicked;
}

void CenterInWindow(uint8_t row, std::string_view text) {
  const crt::WindowRect w = crt::currentWindow();
  const int column = (w.right - w.left + 2 - static_cast<int>(text.size())) / 2;
  // Text as wide as the window or wider goes where the cursor stands.
  if (column >= 1) crt::gotoXY(column, row);
  crt::write(text);
}

void SwapColours() {
  const uint8_t a = crt::textAttr();
  crt::setTextAttr(static_cast<uint8_t>((a * 16 + a / 16) % 256));
}

}  // namespace kv9::reader::charts
