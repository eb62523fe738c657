#pragma once
// The four fonts and how each is made from the sheet folders.

#include "content/fonts/gen/font.h"

#include <filesystem>

namespace kv9::fonts::gen {

struct FontSet {
  Font bios8x16;
  Font bios8x14;
  Font bios8x8;
  Font readerText8x16;
};

// Reads every *.txt sheet under `sheetsDir`'s font folders and builds the
// fonts; throws SheetError on the first fault.
FontSet buildFontSet(const std::filesystem::path& sheetsDir);

}  // namespace kv9::fonts::gen
