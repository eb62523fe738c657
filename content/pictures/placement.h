#pragma once
// Where a picture loader puts the file's lines on the screen. Pictures are
// painted as the screen shows them and turned into file images here.

#include "content/pictures/canvas.h"

namespace kv9::pictures {

struct Placement {
  int shift = 0;       // file line i appears on screen row i + shift
  int shownLines = 0;  // how many file lines the loader decodes and shows
};

// The reader's menu loader: 640×480×16 lines on rows 2-479, 320×200×256 on rows 1-199.
inline constexpr Placement kMenuLoader16{2, 478};
inline constexpr Placement kMenuLoader256{1, 199};
// The stand-alone loader: 320×200×256 unshifted, 640×480×16 on rows 1-479.
inline constexpr Placement kStandaloneLoader256{0, 200};
inline constexpr Placement kStandaloneLoader16{1, 479};

// The file image that shows `screen` under the placement; file lines that
// are never shown repeat the screen's last row.
Canvas toFileImage(const Canvas& screen, Placement placement);
// What the screen shows for a file image: rows the file does not reach stay colour 0.
Canvas toScreenImage(const Canvas& file, Placement placement);

}  // namespace kv9::pictures
