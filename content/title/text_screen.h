#pragma once
// An 80×25 colour text screen: code page 437 characters with attributes
// (background × 16 + foreground), built from a UTF-8 art file and a colour map.

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace kv9::title {

struct Cell {
  uint8_t character = ' ';
  uint8_t attribute = 0x07;
};

class TextScreen {
 public:
  static constexpr int kColumns = 80;
  static constexpr int kRows = 25;

  // Row and column count from 0; outside the screen there is nothing to
  // change and a blank to read.
  Cell at(int row, int column) const;
  void set(int row, int column, Cell cell);

 private:
  std::array<Cell, kColumns * kRows> cells_{};
};

struct TitleSourceError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The art gives the characters (UTF-8, at most 25 lines of at most 80
// characters, short lines padded with spaces); the colour map gives each
// cell's attribute through a legend of one-character keys:
//
//   # comment
//   <key> <attribute in hex>     legend lines, up to a line "--"
//   --
//   25 lines of 80 keys
//
// Throws TitleSourceError naming the line at fault.
TextScreen parseTitle(std::string_view artUtf8, std::string_view colourMap);

// The screen as a memory image: FDh, segment, offset and length (16-bit
// little-endian each), then the character/attribute pairs row by row.
std::vector<uint8_t> memoryImage(const TextScreen& screen, uint16_t segment = 0xB800, uint16_t offset = 0);

}  // namespace kv9::title
