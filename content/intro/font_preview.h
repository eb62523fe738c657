#pragma once
// Previews of the BitmapFont files as the intro draws them: each glyph's
// columns 0 to the last column, `lastColumn` + 2 pixels apart.

#include <string>
#include <vector>

#include "content/intro/bitmap_font.h"
#include "content/pictures/canvas.h"

namespace kv9::content::intro {

// Every glyph 20h-7Eh in rows of 32, then the sample lines, white on blue.
pictures::Canvas fontPreview(const BitmapFont& font, const std::vector<std::string>& lines);

}  // namespace kv9::content::intro
