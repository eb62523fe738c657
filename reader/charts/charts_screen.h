#pragma once
// The voting form's steps, for the form itself and its tests.

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/rtl/short_string.h"

namespace kv9::reader::charts {

// 3 + the category rows the last DrawChartList drew; rows 4 to it react.
extern int16_t LastListRow;

void OpenChartsScreen();
void ChartsEventLoop();
void CloseChartsScreen();
void DrawChartsScreen();
void DrawChartList();
void ScrollChartsUp();
void ScrollChartsDown();
void EditVotes(int category, int row);
void SetVote(int place, int row, std::string_view text);
// The option picked, or a typed text; none when the reader left with Esc.
std::optional<rtl::String> ChooseEntry(int category, int top);
void ShowChoices(int shown);

}  // namespace kv9::reader::charts
