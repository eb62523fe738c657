#pragma once
// The caption font's glyph source text (see caption_font_glyphs.cpp).

#include <string_view>

namespace kv9::pictures {

std::string_view captionFontGlyphs();

}  // namespace kv9::pictures
