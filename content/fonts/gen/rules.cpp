#include "content/fonts/gen/rules.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace kv9::fonts::gen {
namespace {

// Arms of B3h-DAh as up, down, left, right: 0 none, 1 single, 2 double.
constexpr std::array<std::string_view, 40> kBoxArms = {
    "1100", "1110", "1120", "2210", "0210", "0120", "2220", "2200",  // B3-BA │┤╡╢╖╕╣║
    "0220", "2020", "2010", "1020", "0110", "1001", "1011", "0111",  // BB-C2 ╗╝╜╛┐└┴┬
    "1101", "0011", "1111", "1102", "2201", "2002", "0202", "2022",  // C3-CA ├─┼╞╟╚╔╩
    "0222", "2202", "0022", "2222", "1022", "2011", "0122", "0211",  // CB-D2 ╦╠═╬╧╨╤╥
    "2001", "1002", "0102", "0201", "2211", "1122", "1010", "0101",  // D3-DA ╙╘╒╓╫╪┘┌
};

Line lineOf(char c) { return c == '2' ? Line::Double : c == '1' ? Line::Single : Line::None; }

class Canvas {
 public:
  explicit Canvas(int height) : rows_(static_cast<size_t>(height), 0), height_(height) {}

  bool inside(int x, int y) const { return x >= 0 && x < 8 && y >= 0 && y < height_; }
  void set(int x, int y) {
    if (inside(x, y)) rows_[static_cast<size_t>(y)] |= static_cast<uint8_t>(0x80u >> x);
  }
  void hline(int y, int x0, int x1) {
    for (int x = x0; x <= x1; ++x) set(x, y);
  }
  void vline(int x, int y0, int y1) {
    for (int y = y0; y <= y1; ++y) set(x, y);
  }
  const Glyph& glyph() const { return rows_; }

 private:
  Glyph rows_;
  int height_;
};

// Double lines are drawn as the outline of a one-pixel channel: the channels
// of all double arms are joined, and every pixel next to the joined channel
// is set. That closes corners and opens junctions the way ╔ ╦ ╬ need.
void drawDoubleOutlines(Canvas& canvas, const BoxArms& a, const CellLayout& cell) {
  const int h = cell.height;
  const int r = cell.lineRow;
  const int c = cell.lineCol;
  std::vector<std::array<bool, 8>> channel(static_cast<size_t>(h), std::array<bool, 8>{});
  auto mark = [&](int x, int y) {
    if (x >= 0 && x < 8 && y >= 0 && y < h) channel[static_cast<size_t>(y)][static_cast<size_t>(x)] = true;
  };
  const bool vThrough = a.up != Line::None && a.down != Line::None;
  const bool hThrough = a.left != Line::None && a.right != Line::None;
  const Line v = std::max(a.up, a.down);
  const Line hz = std::max(a.left, a.right);

  if (v == Line::Double) {
    // A double line ending at a single one stops short of it, so the single
    // line closes it; otherwise its channel reaches the centre.
    const bool stopShort = hz == Line::Single && !vThrough;
    if (a.up == Line::Double) {
      for (int y = 0; y <= (stopShort ? r - 1 : r); ++y) mark(c, y);
    }
    if (a.down == Line::Double) {
      for (int y = stopShort ? r + 1 : r; y < h; ++y) mark(c, y);
    }
  }
  if (hz == Line::Double) {
    const bool stopShort = v == Line::Single && !hThrough;
    if (a.left == Line::Double) {
      for (int x = 0; x <= (stopShort ? c - 1 : c); ++x) mark(x, r);
    }
    if (a.right == Line::Double) {
      for (int x = stopShort ? c + 1 : c; x < 8; ++x) mark(x, r);
    }
  }

  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < 8; ++x) {
      if (channel[static_cast<size_t>(y)][static_cast<size_t>(x)]) continue;
      bool next = false;
      for (int dy = -1; dy <= 1 && !next; ++dy) {
        for (int dx = -1; dx <= 1 && !next; ++dx) {
          const int nx = x + dx;
          const int ny = y + dy;
          next = nx >= 0 && nx < 8 && ny >= 0 && ny < h && channel[static_cast<size_t>(ny)][static_cast<size_t>(nx)];
        }
      }
      if (next) canvas.set(x, y);
    }
  }
}

// Single lines end at the centre when they meet another single line; at a
// double line they stop at its near stroke if it runs through, and reach its
// far stroke if it ends here.
void drawSingleLines(Canvas& canvas, const BoxArms& a, const CellLayout& cell) {
  const int h = cell.height;
  const int r = cell.lineRow;
  const int c = cell.lineCol;
  const bool vThrough = a.up != Line::None && a.down != Line::None;
  const bool hThrough = a.left != Line::None && a.right != Line::None;
  const Line v = std::max(a.up, a.down);
  const Line hz = std::max(a.left, a.right);

  if (v == Line::Single) {
    if (vThrough) {
      canvas.vline(c, 0, h - 1);
    } else {
      int reachUp = r;    // lowest row the up arm reaches
      int reachDown = r;  // highest row the down arm reaches
      if (hz == Line::Double) {
        reachUp = hThrough ? r - 1 : r + 1;
        reachDown = hThrough ? r + 1 : r - 1;
      }
      if (a.up == Line::Single) canvas.vline(c, 0, reachUp);
      if (a.down == Line::Single) canvas.vline(c, reachDown, h - 1);
    }
  }
  if (hz == Line::Single) {
    if (hThrough) {
      canvas.hline(r, 0, 7);
    } else {
      int reachLeft = c;
      int reachRight = c;
      if (v == Line::Double) {
        reachLeft = vThrough ? c - 1 : c + 1;
        reachRight = vThrough ? c + 1 : c - 1;
      }
      if (a.left == Line::Single) canvas.hline(r, 0, reachLeft);
      if (a.right == Line::Single) canvas.hline(r, reachRight, 7);
    }
  }
}

}  // namespace

std::optional<BoxArms> boxArms(uint8_t code) {
  if (code < 0xB3 || code > 0xDA) return std::nullopt;
  const std::string_view s = kBoxArms[code - 0xB3];
  return BoxArms{lineOf(s[0]), lineOf(s[1]), lineOf(s[2]), lineOf(s[3])};
}

Glyph drawBox(const BoxArms& arms, const CellLayout& cell) {
  Canvas canvas(cell.height);
  drawDoubleOutlines(canvas, arms, cell);
  drawSingleLines(canvas, arms, cell);
  return canvas.glyph();
}

std::optional<Glyph> blockGlyph(uint8_t code, int height) {
  if (code < 0xDB || code > 0xDF) return std::nullopt;
  Glyph g(static_cast<size_t>(height), 0);
  for (int y = 0; y < height; ++y) {
    const bool upper = y < height / 2;
    uint8_t row = 0;
    switch (code) {
      case 0xDB: row = 0xFF; break;
      case 0xDC: row = upper ? 0x00 : 0xFF; break;
      case 0xDD: row = 0xF0; break;
      case 0xDE: row = 0x0F; break;
      default: row = upper ? 0xFF : 0x00; break;
    }
    g[static_cast<size_t>(y)] = row;
  }
  return g;
}

std::optional<Glyph> shadeGlyph(uint8_t code, int height) {
  if (code < 0xB0 || code > 0xB2) return std::nullopt;
  // Light: one pixel in four, staggered row by row; medium: a checkerboard;
  // dark: the light pattern inverted. Every pattern repeats every two rows, so
  // it tiles in cells of any even height.
  Glyph g(static_cast<size_t>(height), 0);
  for (int y = 0; y < height; ++y) {
    const uint8_t light = (y % 2 == 0) ? 0x88 : 0x22;
    const uint8_t medium = (y % 2 == 0) ? 0xAA : 0x55;
    const uint8_t row = code == 0xB0 ? light : code == 0xB1 ? medium : static_cast<uint8_t>(~light);
    g[static_cast<size_t>(y)] = row;
  }
  return g;
}

Glyph compose(const Glyph& base, const Mark& mark) {
  Glyph out(base.size(), 0);
  for (size_t y = 0; y < base.size(); ++y) {
    const uint8_t set = y < mark.set.size() ? mark.set[y] : 0;
    const uint8_t keep = y < mark.keep.size() ? mark.keep[y] : 0;
    out[y] = static_cast<uint8_t>((base[y] & keep) | set);
  }
  return out;
}

}  // namespace kv9::fonts::gen
