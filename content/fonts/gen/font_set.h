#pragma once
// The fonts and how each is made from its sheet folder.

#include "content/fonts/gen/font.h"

#include <filesystem>
#include <vector>

namespace kv9::fonts::gen {

// Reads every *.txt sheet in `sheetsDir`/`name` and builds the font of that
// name (one the generator knows); throws SheetError on the first fault. The
// 8×14 font is derived from the 8×16 one in the same sheets folder.
Font buildNamedFont(const std::filesystem::path& sheetsDir, const std::string& name);

}  // namespace kv9::fonts::gen
