// The voting form: the list of categories with the first place of each,
// the vote window with five places, the choice window with the options.

#include "reader/charts/charts_screen.h"

#include <algorithm>
#include <string>

#include "platform/crt/crt.h"
#include "platform/pc.h"
#include "reader/charts/chart_data.h"
#include "reader/charts/charts.h"
#include "reader/charts/charts_dialogs.h"
#include "reader/charts/charts_save.h"
#include "reader/charts/text_mouse.h"
#include "reader/charts/text_windows.h"

namespace kv9::reader::charts {

int16_t LastListRow = 3;

namespace {

constexpr uint8_t kFormAttribute = 0x1E;
constexpr int kListRows = 18;

// Attribute bit 7: bright background (off) or blinking (on).
void SetBlinking(bool on) {
  pc::Registers r;
  r.ax = 0x1003;
  r.bx = on ? 1 : 0;
  pc::intr(0x10, r);
}

void Advance(ChartList& list, int times) {
  for (int i = 0; i < times; ++i) ListNext(list);
}

// Category name, ":" in column 25 (right after longer names), the vote's text.
void WriteListRow(std::string_view name, std::string_view vote) {
  crt::write(name);
  const int width = 25 - static_cast<int>(name.size());
  if (width > 1) crt::write(std::string(static_cast<size_t>(width - 1), ' '));
  crt::write(":");
  crt::write(vote);
  crt::clrEol();
  crt::writeLn();
}

void WritePlace(int place, std::string_view text) {
  crt::write(std::to_string(place));
  crt::write(".:");
  crt::write(text);
}

int CountItems(ChartList list) {
  int n = 0;
  for (ListRewind(list); !ListAtEnd(list); ListNext(list)) ++n;
  return n;
}

}  // namespace

void RunChartsVoting() {
  OpenChartsScreen();
  ChartsEventLoop();
  CloseChartsScreen();
}

void OpenChartsScreen() {
  // The pointer stays hidden until the form stands.
  SetBlinking(false);
  TextMouseReset();
  // The categories from chdta.dat and a vote per category.
  ListInit(Categories);
  LoadChartData();
  ListInit(Votes);
  BuildVoteList();
  // The form.
  DrawChartsScreen();
  // The pointer shown; a note when not all categories fit into memory.
  TextMouseShow();
  if (ChartDataCut) {
    MessageDialog("Nicht alles passt in den Speicher:", "Es werden nur die ersten", "Kategorien gezeigt.");
  }
}

void DrawChartsScreen() {
  crt::setTextAttr(kFormAttribute);
  OpenWindow(2, 1, 78, 24);
  CenterInWindow(1, ">>> Charts-voting <<<");
  AddButton(10, 2, "Speichern");
  AddButton(65, 2, "Ende");
  AddButton(34, 3, "Scroll up");
  AddButton(33, 22, "Scroll down");
  DrawChartList();
}

void DrawChartList() {
  crt::gotoXY(1, 4);
  ListRewind(Categories);
  ListRewind(Votes);
  LastListRow = 3;
  Advance(Categories, ScrollOffset);
  Advance(Votes, ScrollOffset);
  for (int i = 0; i < kListRows; ++i) {
    if (ListAtEnd(Categories)) {
      crt::clrEol();
      crt::writeLn();
      continue;
    }
    ChartItem category, vote;
    ListGet(Categories, category);
    ListGet(Votes, vote);
    WriteListRow(category.text, vote.text);
    ListNext(Categories);
    ListNext(Votes);
    ++LastListRow;
  }
}

void ChartsEventLoop() {
  for (;;) {
    // A left click on a category's row opens its votes.
    ReadTextMouse();
    if (MouseButtons == 1 && MouseColumn >= 1 && MouseColumn <= 25 && MouseRow >= 4 && MouseRow <= LastListRow) {
      EditVotes(ScrollOffset + MouseRow - 4, MouseRow);
    }
    // The form's buttons.
    if (ButtonClicked("Speichern")) SaveCharts();
    if (ButtonClicked("Scroll up")) ScrollChartsUp();
    if (ButtonClicked("Scroll down")) ScrollChartsDown();
    // Esc leaves too: without a mouse it is the only way out.
    if (ButtonClicked("Ende") || EscapePressed()) break;
  }
  WaitNoMouseButton();
}

void ScrollChartsUp() {
  if (ScrollOffset == 0) return;
  --ScrollOffset;
  TextMouseHide();
  DrawChartList();
  TextMouseShow();
  WaitNoMouseButton();
}

void ScrollChartsDown() {
  // The last view shows the last 17 categories and an empty row.
  if (CategoryCount <= ScrollOffset + 17) return;
  ++ScrollOffset;
  TextMouseHide();
  DrawChartList();
  TextMouseShow();
  WaitNoMouseButton();
}

void EditVotes(int category, int row) {
  // The votes' window over the form.
  TextMouseHide();
  OpenWindow(20, 3, 60, 13);
  // The category and its vote.
  ListRewind(Categories);
  ListRewind(Votes);
  Advance(Categories, category);
  Advance(Votes, category);
  ChartItem vote;
  ListGet(Votes, vote);
  // Places 1-5 on rows 3-7.
  crt::gotoXY(1, 3);
  ListRewind(vote.list);
  for (int p = 1; p <= 5; ++p) {
    ChartItem place;
    ListGet(vote.list, place);
    WritePlace(p, place.text);
    crt::writeLn();
    ListNext(vote.list);
  }
  // The category's name as the window's title.
  ChartItem name;
  ListGet(Categories, name);
  CenterInWindow(1, ">" + name.text + "<");
  // The pointer shown; wait until no button is held.
  TextMouseShow();
  WaitNoMouseButton();
  // Until the right button alone (or Esc).
  do {
    ReadTextMouse();
    if (MouseButtons == 1 && MouseRow >= 3 && MouseRow <= 7) {
      const int placeRow = MouseRow;
      if (const auto text = ChooseEntry(category, placeRow)) SetVote(placeRow - 3, placeRow, *text);
    }
  } while (MouseButtons != 2 && !EscapePressed());
  // Once no button is held, the window closed.
  WaitNoMouseButton();
  TextMouseHide();
  CloseWindow();
  // The category's row shows the new place 1.
  ListGet(Votes, vote);
  crt::gotoXY(1, row);
  crt::clrEol();
  WriteListRow(name.text, vote.text);
  TextMouseShow();
}

void SetVote(int place, int row, std::string_view text) {
  TextMouseHide();
  ChartItem vote;
  ListGet(Votes, vote);
  ListRewind(vote.list);
  Advance(vote.list, place);
  ChartItem chosen;
  ListGet(vote.list, chosen);
  chosen.text = text;
  ListPut(vote.list, chosen);
  crt::gotoXY(1, row);
  WritePlace(place + 1, chosen.text);
  crt::clrEol();
  TextMouseShow();
  // The overview shows place 1.
  ListRewind(vote.list);
  ChartItem first;
  ListGet(vote.list, first);
  vote.text = first.text;
  ListPut(Votes, vote);
}

std::optional<rtl::String> ChooseEntry(int category, int top) {
  // The category and its options.
  WaitNoMouseButton();
  TextMouseHide();
  ListRewind(Categories);
  Advance(Categories, category);
  ChartItem item;
  ListGet(Categories, item);
  const int n = CountItems(item.list);
  // Keep the window on the screen as far as it goes.
  const int d = crt::currentWindow().top - 1;
  int shown = n;
  if (top + n + 3 + d <= kScreenRows) {
    shown = n;
  } else if (d + n >= 22) {
    top = 1;
    shown = std::max(0, 22 - d);
  } else {
    shown = n;
    top = 22 - d - n;
  }
  // The window with the category's name as its title.
  OpenWindow(10, static_cast<int16_t>(top), 55, static_cast<int16_t>(top + shown + 3));
  CenterInWindow(1, item.text);
  crt::writeLn();
  // The options.
  ShowChoices(shown);
  // A left click below the title, or Esc.
  TextMouseShow();
  std::optional<rtl::String> text;
  while (!text) {
    ReadTextMouse();
    if (MouseButtons == 1 && MouseRow > 1) {
      // Past the last option: the reader's own text.
      ChartList options = item.list;
      ListRewind(options);
      Advance(options, MouseRow - 2);
      if (ListAtEnd(options)) {
        text = InputDialog("Na, was soll's denn sein?");
      } else {
        ChartItem option;
        ListGet(options, option);
        text = option.text;
      }
    } else if (EscapePressed()) {
      break;
    }
  }
  // The window closed; then wait until no button is held.
  CloseWindow();
  WaitNoMouseButton();
  return text;
}

void ShowChoices(int shown) {
  ChartItem item;
  ListGet(Categories, item);
  ChartList options = item.list;
  ListRewind(options);
  for (int i = 0; i < shown && !ListAtEnd(options); ++i) {
    ChartItem option;
    ListGet(options, option);
    crt::write(option.text);
    crt::writeLn();
    ListNext(options);
  }
  if (ListAtEnd(options)) crt::write("-> Neueingabe");
}

void CloseChartsScreen() {
  TextMouseHide();
  while (!TopWindow.isNone()) CloseWindow();
  SetBlinking(true);
  // The heap is small: each visit gives its lists back.
  FreeChartData();
}

}  // namespace kv9::reader::charts
