#pragma once
// The source of the reader's built-in texts (texte.txt) and the C++ source the
// build makes of it.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kv9::content {

struct BuiltinTexts {
  std::vector<std::pair<std::string, std::string>> menuTitles;  // key, title
  std::string kvwerb2Title;
  std::string creditText;
};

// Lines "name: text"; '#' starts a comment line, blank lines are skipped.
// Every name must appear exactly once, and every text must have the length its
// place on screen gives it (counted in code page 437 characters). Throws
// SourceError naming file and line otherwise. Texts come back in code page 437.
BuiltinTexts parseBuiltinTexts(std::string_view name, std::string_view utf8);

// The C++ source that implements content/builtin/builtin_text.h.
std::string builtinTextsCpp(const BuiltinTexts& texts);

// A C++ string literal holding exactly these bytes.
std::string cppStringLiteral(std::string_view bytes);

}  // namespace kv9::content
