#pragma once
// The charts' data: the categories of chdta.dat with their options, the
// reader's votes (five places per category) and the result file.

#include <cstdint>
#include <string_view>

#include "platform/rtl/text_file.h"
#include "reader/charts/chart_list.h"

namespace kv9::reader::charts {

// A place not filled yet.
inline constexpr std::string_view kNotSet = "n.s.";
// The count is a byte: categories past this many are not read.
inline constexpr int kMaxCategories = 255;

// One item per category: its name, its options in the nested list.
extern ChartList Categories;
// One item per category, in step with Categories: the text of place 1, the
// five places in the nested list.
extern ChartList Votes;
extern uint8_t CategoryCount;
extern uint8_t ScrollOffset;
// The file held more than the reader's memory: only the categories and
// options that fit were loaded.
extern bool ChartDataCut;

// chdta.dat into Categories (emptied by the caller), as much of it as leaves
// room for the votes and the form; a missing file is an input/output error
// stop.
void LoadChartData();
// Votes (emptied by the caller): every place "n.s.".
void BuildVoteList();
// The result file's contents for the voter; the first DOS error of the
// writes (the file in checked mode), 0 when all went out.
uint16_t WriteCharts(rtl::TextFile& file, std::string_view voterName);
// Gives every node of both lists back to the heap.
void FreeChartData();

}  // namespace kv9::reader::charts
