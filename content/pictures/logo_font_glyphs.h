#pragma once
// The logo font's glyph source text (see logo_font_glyphs.cpp).

#include <string_view>

namespace kv9::pictures {

std::string_view logoFontGlyphs();

}  // namespace kv9::pictures
