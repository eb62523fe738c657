#pragma once
// The intro's fonts from their glyph sheets: the built-in 8×8 set and the two
// BitmapFont files.

#include <filesystem>

#include "content/fonts/gen/font.h"

namespace kv9::content::intro {

// One sheet file whose glyphs have `height` rows; throws SheetError.
fonts::gen::Sheet readSheet(const std::filesystem::path& file, int height);

// Font8x8: the intro's own ASCII letters from `ownDir` with the code page 437
// symbols, box drawing and accented letters of the BIOS 8×8 sheets in
// `bios8x8Dir` (accents composed over the intro's letters). Throws SheetError
// when a glyph is missing twice or given twice, or when "A" and "0" are not
// the two bitmaps the intro's set is known by.
fonts::gen::Font buildFont8x8(const std::filesystem::path& ownDir, const std::filesystem::path& bios8x8Dir);

}  // namespace kv9::content::intro
