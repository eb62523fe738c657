/*
 * Converts between a picture as the screen shows it and the lines its file stores. Both directions
 * start from an empty canvas with the source's size and palette, then copy whole rows.
 */
#include "content/pictures/placement.h"

#include <algorithm>

namespace kv9::pictures {

namespace {

void copyRow(const Canvas& from, int fromRow, Canvas& to, int toRow) {
  for (int x = 0; x < to.width(); ++x) to.set(x, toRow, from.at(x, fromRow));
}

Canvas withPalette(const Canvas& like) {
  Canvas out(like.width(), like.height(), like.colours());
  for (int i = 0; i < like.colours(); ++i) out.palette().setExact(i, like.palette()[i]);
  return out;
}

}  // namespace

Canvas toFileImage(const Canvas& screen, Placement placement) {
  Canvas file = withPalette(screen);
  for (int line = 0; line < file.height(); ++line) {
    int row = line + placement.shift;
    bool shown = line < placement.shownLines && row < screen.height();
    copyRow(screen, shown ? row : screen.height() - 1, file, line);
  }
  return file;
}

Canvas toScreenImage(const Canvas& file, Placement placement) {
  Canvas screen = withPalette(file);
  const int lines = std::min(placement.shownLines, file.height());
  for (int line = 0; line < lines; ++line) copyRow(file, line, screen, line + placement.shift);
  return screen;
}

}  // namespace kv9::pictures
