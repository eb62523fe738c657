#include "reader/charts/chart_data.h"

#include <string>

#include "platform/crt/crt.h"
#include "platform/rtl/runtime.h"

namespace kv9::reader::charts {

ChartList Categories;
ChartList Votes;
uint8_t CategoryCount = 0;
uint8_t ScrollOffset = 0;
bool ChartDataCut = false;

namespace {

bool StartsWith(const rtl::String& line, char c) { return line.at(1) == static_cast<uint8_t>(c); }

ChartItem ItemOf(std::string_view text) {
  ChartItem item;
  item.text = text;
  crt::blankControlCharacters(item.text);
  ListInit(item.list);
  return item;
}

// Each category's vote and its five places are built after loading.
constexpr uint32_t kVoteNodesPerCategory = 6;
// Kept free for the form: up to four windows open at once (form, votes,
// choice, a dialog), each saving the 4000-byte screen under it, and their
// buttons.
constexpr uint32_t kFormReserve = 24 * 1024;

// Whether one more node fits with the votes of `categories` categories and
// the form still to come.
bool RoomForNode(uint32_t categories) {
  const uint32_t need = sizeof(ChartNode) * (1 + categories * kVoteNodesPerCategory) + kFormReserve;
  return rtl::maxAvail() >= need;
}

// A place's text: shorter ones padded to 26 characters, longer ones as they
// are. Short strings, as the fields of every line are: a host string of
// that length is a host allocation for each.
rtl::String PlaceField(const rtl::String& text) {
  rtl::String field = text;
  if (field.length() < 25) field.setLength(26);
  return field;
}

rtl::String RightAligned(int value, size_t width) {
  const std::string digits = std::to_string(value);
  rtl::String s;
  if (digits.size() < width) s.setLength(width - digits.size());
  s += digits;
  return s;
}

}  // namespace

void LoadChartData() {
  // chdta.dat, and its first line.
  rtl::TextFile file;
  file.assign("chdta.dat");
  file.reset();
  rtl::String line = file.readLine();
  CategoryCount = 0;
  ChartDataCut = false;
  for (;;) {
    // A header, unless the data end here; its marker is dropped.
    if (file.eof() || line.empty() || StartsWith(line, ' ')) break;
    if (CategoryCount == kMaxCategories) break;
    if (!RoomForNode(CategoryCount + 1u)) {
      ChartDataCut = true;
      break;
    }
    ++CategoryCount;
    ListInsert(Categories, ItemOf(rtl::copy(line, 2, 255)));
    // The options up to the next header or the end of the data.
    for (;;) {
      line = file.readLine();
      if (!line.empty() && !StartsWith(line, '>') && !StartsWith(line, ' ')) {
        if (!RoomForNode(CategoryCount)) {
          ChartDataCut = true;
          break;
        }
        ChartItem category;
        ListGet(Categories, category);
        ListNext(category.list);
        ListInsert(category.list, ItemOf(line));
        ListPut(Categories, category);
      }
      if (StartsWith(line, '>') || StartsWith(line, ' ') || file.eof() || line.empty()) break;
    }
    // The next category is appended.
    ListNext(Categories);
    if (ChartDataCut) break;
  }
  // Done: the file closed, the list at its first category, shown from the top.
  file.close();
  ListRewind(Categories);
  ScrollOffset = 0;
}

void BuildVoteList() {
  ListRewind(Categories);
  while (!ListAtEnd(Categories)) {
    ChartItem vote = ItemOf(kNotSet);
    for (int place = 1; place <= 5; ++place) {
      ListInsert(vote.list, ItemOf(kNotSet));
      ListNext(vote.list);
    }
    ListInsert(Votes, vote);
    ListNext(Votes);
    ListNext(Categories);
  }
  ListRewind(Categories);
  ListRewind(Votes);
}

uint16_t WriteCharts(rtl::TextFile& file, std::string_view voterName) {
  uint16_t error = 0;
  auto note = [&error](uint16_t e) {
    if (error == 0) error = e;
  };
  note(file.writeLine(std::string("    Hier sind die Charts von ").append(voterName)));
  note(file.writeLine());
  int k = 1;
  ListRewind(Votes);
  while (!ListAtEnd(Votes)) {
    ChartItem vote;
    ListGet(Votes, vote);
    ListRewind(vote.list);
    for (int p = 1; p <= 5; ++p) {
      ChartItem place;
      ListGet(vote.list, place);
      // Written in pieces: a long text makes a line of more than 255 characters.
      note(file.write(std::to_string(k)));
      note(file.write("     "));
      note(file.write(PlaceField(place.text)));
      note(file.writeLine(RightAligned(6 - p, 40)));
      ListNext(vote.list);
    }
    note(file.writeLine());
    ListNext(Votes);
    ++k;
  }
  return error;
}

void FreeChartData() {
  for (ChartList* list : {&Categories, &Votes}) {
    ListRewind(*list);
    while (!ListAtEnd(*list)) {
      ChartItem item;
      ListGet(*list, item);
      ListDispose(item.list);
      ListNext(*list);
    }
    ListDispose(*list);
  }
  CategoryCount = 0;
}

}  // namespace kv9::reader::charts
