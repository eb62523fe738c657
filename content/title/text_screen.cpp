/*
 * Builds a text screen from its two text sources and packs it into bytes for video memory.
 * parseTitle() first places the characters from the art, then reads the legend and lets the 25 map
 * rows set the attribute of each cell. A fault in either source goes through fail(), so a caller
 * gets a complete screen or an exception. memoryImage() reads the cells back in the same row
 * order.
 */
#include "content/title/text_screen.h"

#include <map>
#include <string>

#include "platform/cp437/cp437.h"
#include "platform/text/text_split.h"

namespace kv9::title {

namespace {

using text::splitLines;

// Callers count lines from 0; the message counts from 1, as editors do.
[[noreturn]] void fail(const char* file, size_t line, const std::string& what) {
  throw TitleSourceError(std::string(file) + " line " + std::to_string(line + 1) + ": " + what);
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

Cell TextScreen::at(int row, int column) const {
  // Checking the column by itself matters: column 80 would otherwise read the first cell of the
  // next row.
  if (row < 0 || row >= kRows || column < 0 || column >= kColumns) return {};
  return cells_[static_cast<size_t>(row * kColumns + column)];
}

void TextScreen::set(int row, int column, Cell cell) {
  if (row < 0 || row >= kRows || column < 0 || column >= kColumns) return;
  cells_[static_cast<size_t>(row * kColumns + column)] = cell;
}

TextScreen parseTitle(std::string_view artUtf8, std::string_view colourMap) {
  TextScreen screen;

  const std::vector<std::string_view> art = splitLines(artUtf8);
  if (art.size() > TextScreen::kRows) fail("art", TextScreen::kRows, "more than 25 lines");
  for (size_t row = 0; row < art.size(); ++row) {
    std::string bytes;
    try {
      bytes = cp437::fromUtf8(art[row]);
    } catch (const cp437::Unmappable& e) {
      fail("art", row, e.what());
    }
    // After the conversion one byte stands for one character, so the size is the width on screen,
    // not the UTF-8 length.
    if (bytes.size() > TextScreen::kColumns) fail("art", row, "more than 80 characters");
    for (size_t col = 0; col < bytes.size(); ++col) {
      // Unsigned, because a signed char would make codes from 0x80 up negative and they would be
      // taken for control characters.
      auto ch = static_cast<uint8_t>(bytes[col]);
      if (ch < 32) fail("art", row, "control character");
      screen.set(static_cast<int>(row), static_cast<int>(col), {ch, 0x07});
    }
  }

  const std::vector<std::string_view> map = splitLines(colourMap);
  std::map<char, uint8_t> legend;
  size_t line = 0;
  for (; line < map.size() && map[line] != "--"; ++line) {
    std::string_view l = map[line];
    // Comments are skipped before keys are read, so '#' can't be a key. A space can.
    if (l.empty() || l.front() == '#') continue;
    // The length is tested first, which makes the three index accesses valid.
    if (l.size() != 4 || l[1] != ' ' || hexDigit(l[2]) < 0 || hexDigit(l[3]) < 0)
      fail("colour map", line, "legend lines are a key, a space and two hex digits");
    if (legend.count(l[0])) fail("colour map", line, "key defined twice");
    legend[l[0]] = static_cast<uint8_t>(hexDigit(l[2]) * 16 + hexDigit(l[3]));
  }
  if (line == map.size()) fail("colour map", line, "no \"--\" after the legend");
  ++line;
  // The index is at most the size here, since a missing "--" has already failed, so the
  // subtraction can't wrap.
  if (map.size() - line != TextScreen::kRows) fail("colour map", line, "the map needs exactly 25 rows");
  // The line index runs on through the file, so messages name the file's line and not the map row.
  for (int row = 0; row < TextScreen::kRows; ++row, ++line) {
    std::string_view keys = map[line];
    if (keys.size() != TextScreen::kColumns) fail("colour map", line, "a row needs exactly 80 keys");
    for (int col = 0; col < TextScreen::kColumns; ++col) {
      auto it = legend.find(keys[static_cast<size_t>(col)]);
      if (it == legend.end()) fail("colour map", line, std::string("key '") + keys[static_cast<size_t>(col)] + "' not in the legend");
      // Reading the cell first preserves the character from the art.
      Cell cell = screen.at(row, col);
      cell.attribute = it->second;
      screen.set(row, col, cell);
    }
  }
  return screen;
}

std::vector<uint8_t> memoryImage(const TextScreen& screen, uint16_t segment, uint16_t offset) {
  // 80 × 25 × 2 = 4000, or 0x0FA0, which is stored as A0 0F.
  constexpr uint16_t length = TextScreen::kColumns * TextScreen::kRows * 2;
  std::vector<uint8_t> out = {0xFD,
                              static_cast<uint8_t>(segment & 0xFF), static_cast<uint8_t>(segment >> 8),
                              static_cast<uint8_t>(offset & 0xFF), static_cast<uint8_t>(offset >> 8),
                              static_cast<uint8_t>(length & 0xFF), static_cast<uint8_t>(length >> 8)};
  for (int row = 0; row < TextScreen::kRows; ++row)
    for (int col = 0; col < TextScreen::kColumns; ++col) {
      Cell c = screen.at(row, col);
      out.push_back(c.character);
      out.push_back(c.attribute);
    }
  return out;
}

}  // namespace kv9::title
