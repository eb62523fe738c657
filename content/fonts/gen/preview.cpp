/*
 * Paints font glyphs into an in-memory RGB picture, each font dot as a 3×3 block of image pixels,
 * and saves it as a PNG. Both public functions work out the picture size from the cell size first,
 * then call drawGlyph for each cell, which asks pixel about each dot and fills the set ones. Clear
 * dots are left as they are, so the background must be in place before a glyph is drawn, and the
 * picture is written last.
 */
#include "content/fonts/gen/preview.h"

#include "platform/cp437/cp437.h"
#include "platform/image/png.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <stdexcept>
#include <string_view>

namespace kv9::fonts::gen {
namespace {

using Rgb = std::array<uint8_t, 3>;
constexpr int kScale = 3;

class Picture {
 public:
  Picture(int width, int height, Rgb background)
      : width_(width), height_(height), rgb_(static_cast<size_t>(width * height) * 3) {
    fill(0, 0, width, height, background);
  }

  // The rectangle is clipped to the picture, so parts that fall outside it are dropped rather than
  // written past the buffer.
  void fill(int x0, int y0, int w, int h, Rgb colour) {
    for (int y = std::max(0, y0); y < std::min(height_, y0 + h); ++y) {
      for (int x = std::max(0, x0); x < std::min(width_, x0 + w); ++x) {
        // Rows follow one another with three bytes per pixel: in a picture 10 wide, x = 2, y = 1
        // starts at byte (10 + 2) * 3 = 36.
        const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 3;
        std::copy(colour.begin(), colour.end(), rgb_.begin() + static_cast<std::ptrdiff_t>(i));
      }
    }
  }

  void write(const std::filesystem::path& path) const { image::writePng(path, width_, height_, rgb_); }

 private:
  int width_;
  int height_;
  std::vector<uint8_t> rgb_;
};

// UTF-8 text as code page 437 bytes, the symbols of the control range
// included (the samples show them too).
std::string screenBytes(std::string_view utf8) {
  std::string out;
  size_t pos = 0;
  while (pos < utf8.size()) {
    const auto cp = cp437::decodeUtf8(utf8, pos);
    if (!cp) throw std::runtime_error("sample text is not valid UTF-8");
    int found = -1;
    // The lowest matching byte wins, and 00h is left out of the search.
    for (int b = 1; b < 256 && found < 0; ++b) {
      if (cp437::toUnicode(static_cast<uint8_t>(b)) == *cp) found = b;
    }
    // A space is pinned to 20h whatever the search above found.
    if (*cp == U' ') found = 0x20;
    if (found < 0) throw std::runtime_error("sample text has a character outside code page 437");
    out += static_cast<char>(found);
  }
  return out;
}

int cellPixels(CellWidth width) { return width == CellWidth::Nine ? 9 : 8; }

bool pixel(const Font& font, uint8_t code, int x, int y, CellWidth width) {
  const Glyph& g = font.glyphs[code];
  // Glyph rows hold eight bits, so column 8 has none of its own: C4h reads column 7 again, 41h
  // gives a clear dot.
  if (x == 8) {
    if (width != CellWidth::Nine || code < 0xC0 || code > 0xDF) return false;
    x = 7;
  }
  return (g[static_cast<size_t>(y)] >> (7 - x)) & 1;
}

void drawGlyph(Picture& pic, const Font& font, uint8_t code, int left, int top, CellWidth width, Rgb ink) {
  for (int y = 0; y < font.cell.height; ++y) {
    for (int x = 0; x < cellPixels(width); ++x) {
      if (pixel(font, code, x, y, width)) pic.fill(left + x * kScale, top + y * kScale, kScale, kScale, ink);
    }
  }
}

}  // namespace

void writeChart(const std::filesystem::path& path, const Font& font, CellWidth width) {
  const int cw = cellPixels(width) * kScale;
  const int ch = font.cell.height * kScale;
  const int gap = 2;
  // One gap before each cell and one after the last: 8-dot cells are 24 pixels wide, so the chart
  // is 16 * 26 + 2 = 418 wide.
  Picture pic(16 * (cw + gap) + gap, 16 * (ch + gap) + gap, {40, 40, 90});
  for (int code = 0; code < 256; ++code) {
    const int left = gap + (code % 16) * (cw + gap);
    const int top = gap + (code / 16) * (ch + gap);
    pic.fill(left, top, cw, ch, {0, 0, 0});
    drawGlyph(pic, font, static_cast<uint8_t>(code), left, top, width, {235, 235, 235});
  }
  pic.write(path);
}

void writeSample(const std::filesystem::path& path, const Font& font, CellWidth width,
                 const std::vector<std::string>& lines) {
  std::vector<std::string> text;
  // Starting at 1 keeps the picture at least one cell wide when there are no lines or they are all
  // empty.
  size_t columns = 1;
  for (const std::string& line : lines) {
    // Conversion comes first because the width depends on the longest line, counted in code page
    // bytes, one per cell, not in UTF-8 bytes.
    text.push_back(screenBytes(line));
    columns = std::max(columns, text.back().size());
  }
  const int cw = cellPixels(width) * kScale;
  const int ch = font.cell.height * kScale;
  const int margin = 2 * kScale;
  Picture pic(static_cast<int>(columns) * cw + 2 * margin, static_cast<int>(text.size()) * ch + 2 * margin,
              {0, 0, 170});
  for (size_t row = 0; row < text.size(); ++row) {
    for (size_t col = 0; col < text[row].size(); ++col) {
      drawGlyph(pic, font, static_cast<uint8_t>(text[row][col]), margin + static_cast<int>(col) * cw,
                margin + static_cast<int>(row) * ch, width, {230, 230, 230});
    }
  }
  pic.write(path);
}

}  // namespace kv9::fonts::gen
