#pragma once
// Preview images of the fonts, for looking at them while drawing.

#include "content/fonts/gen/font.h"

#include <filesystem>
#include <string>
#include <vector>

namespace kv9::fonts::gen {

// Text fonts are shown in 9-dot cells as the VGA shows them in text mode:
// the ninth column repeats the eighth for C0h-DFh and is blank otherwise.
enum class CellWidth { Eight, Nine };

// All 256 glyphs as a 16×16 chart, code 00h at the top left.
void writeChart(const std::filesystem::path& path, const Font& font, CellWidth width);

// Lines of UTF-8 text set in the font.
void writeSample(const std::filesystem::path& path, const Font& font, CellWidth width,
                 const std::vector<std::string>& lines);

}  // namespace kv9::fonts::gen
