#include "content/fonts/gen/font_set.h"

#include "content/common/output.h"

#include <algorithm>

namespace kv9::fonts::gen {
namespace {

// Single lines through the middle of the cell; in 8×16 and 8×14 cells the
// vertical line sits in column 4, so that in 9-dot text mode (column 8
// repeating column 7) it has four columns either side.
constexpr CellLayout kCell16{16, 8, 4};
constexpr CellLayout kCell14{14, 7, 4};
constexpr CellLayout kCell8{8, 3, 3};

// The sheets of one folder, in name order; a missing folder has none.
std::vector<Sheet> loadSheets(const std::filesystem::path& dir, int height) {
  std::vector<std::filesystem::path> files;
  if (std::filesystem::is_directory(dir)) {
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
      if (entry.is_regular_file() && entry.path().extension() == ".txt") files.push_back(entry.path());
    }
  }
  std::sort(files.begin(), files.end());
  std::vector<Sheet> sheets;
  for (const auto& file : files) {
    const auto bytes = content::readFile(file);
    const std::string text(bytes.begin(), bytes.end());
    sheets.push_back(parseSheet(text, file.string(), height));
  }
  return sheets;
}

Font fullFont(const std::filesystem::path& sheetsDir, const std::string& name, const CellLayout& cell) {
  const auto sheets = loadSheets(sheetsDir / name, cell.height);
  if (sheets.empty()) throw SheetError(name + ": no sheets in " + (sheetsDir / name).string());
  Font font = buildFont(name, cell, sheets);
  checkBlanks(font);
  return font;
}

}  // namespace

Font buildNamedFont(const std::filesystem::path& sheetsDir, const std::string& name) {
  if (name == "bios8x16" || name == "readerText8x16") return fullFont(sheetsDir, name, kCell16);
  if (name == "bios8x8") return fullFont(sheetsDir, name, kCell8);
  if (name == "bios8x14") {
    // The 8×14 design is the 8×16 one without its top and bottom rows, which
    // the 8×16 glyphs keep free; its own sheets hold the glyphs drawn anew.
    Font font = deriveShorter(buildNamedFont(sheetsDir, "bios8x16"), name, kCell14, 1,
                              loadSheets(sheetsDir / name, kCell14.height));
    checkBlanks(font);
    return font;
  }
  throw SheetError("no font is called " + name);
}

}  // namespace kv9::fonts::gen
