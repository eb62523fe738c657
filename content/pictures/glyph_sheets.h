#pragma once
// The glyph sheets of the pictures' own fonts (glyphs/*.txt, read by the
// fonts' sheet parser in content/fonts/gen).

#include <string>

namespace kv9::pictures {

// The text of sheet `name` ("caption.txt"); throws std::runtime_error when
// it cannot be read.
std::string glyphSheetText(const std::string& name);

// Where the sheet named `name` is, for messages.
std::string glyphSheetPath(const std::string& name);

}  // namespace kv9::pictures
