// kv9_fontgen SHEETS_DIR OUT_CPP PREVIEW_DIR HEADER NAMESPACE FONT...
// Builds the named fonts from their glyph sheets, writes their C++ tables
// (the accessors HEADER declares, in NAMESPACE) and preview images of each.

#include "content/common/output.h"
#include "content/fonts/gen/cpp_source.h"
#include "content/fonts/gen/font_set.h"
#include "content/fonts/gen/preview.h"

#include <cstdio>
#include <exception>
#include <filesystem>

namespace {

using kv9::fonts::gen::CellWidth;

// The text of the sample images: headings, accented letters, look-alikes such as 0 and O, symbols
// and shades. The four box lines belong together in this order, because their corners and
// junctions only meet when the rows stand directly below each other.
const std::vector<std::string> kSample = {
    "Vorwort zu dieser Ausgabe",
    "Der Straßenzustandsbericht",
    "Nicht ausgereift: PC-Übersetzer",
    "Rollenspiel mit Teddybären",
    "Fan-Service näher beleuchtet",
    "Straßenzustandsbericht  Übersetzer",
    "Größe Äpfel Öl Übel  äöü ÄÖÜ ß",
    "Falsches Üben von Xylophonmusik quält jeden größeren Zwerg",
    "ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstuvwxyz",
    "0123456789 0O 1lI| 5S 2Z 8B 6G 9g q ({[<>]}) @#$%&*+-=/\\ \"'`^~_ !?.,:;",
    "Ça été déjà là, où? ñ Ñ ¿¡ «» £¥¢₧ƒ ½¼ ªº ⌐¬ îïìíêëèâåáæÆÅÉôòóûùúÿ",
    "αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■",
    "╔══════╦═════╗ ┌──────┬─────┐ ╒═══╤═══╕ ╓───╥───╖",
    "║ Text ║ Box ║ │ Text │ Box │ │ a │ b │ ║ c ║ d ║",
    "╠══════╬═════╣ ├──────┼─────┤ ╞═══╪═══╡ ╟───╫───╢",
    "╚══════╩═════╝ └──────┴─────┘ ╘═══╧═══╛ ╙───╨───╜",
    "░░░▒▒▒▓▓▓███▄▄▄▀▀▀▌▌▐▐ ☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼⌂",
};

}  // namespace

int main(int argc, char** argv) {
  // The program name, five fixed arguments and at least one font make 7.
  if (argc < 7) {
    std::fprintf(stderr, "usage: %s SHEETS_DIR OUT_CPP PREVIEW_DIR HEADER NAMESPACE FONT...\n", argv[0]);
    return 2;
  }
  namespace gen = kv9::fonts::gen;
  try {
    const std::filesystem::path sheets = argv[1];
    const std::string header = argv[4];
    // The sheets folder named in the output comes from HEADER, not from SHEETS_DIR:
    // "content/fonts/fonts.h" gives "content/fonts/sheets".
    const gen::TableSource source{header, argv[5], std::filesystem::path(header).parent_path() / "sheets"};
    std::vector<gen::Font> fonts;
    std::vector<gen::Table> tables;
    // Tables follow the order of the arguments and hold their own bytes, so they do not depend on
    // the fonts vector, which may move its elements as it grows.
    for (int i = 6; i < argc; ++i) {
      fonts.push_back(gen::buildNamedFont(sheets, argv[i]));
      tables.push_back({argv[i], fonts.back().cell.height, gen::flatten(fonts.back())});
    }
    // Written once all fonts are built, so a fault in any sheet leaves the old source in place.
    kv9::content::writeFile(argv[2], gen::cppSource(source, tables));

    const std::filesystem::path previews = argv[3];
    std::filesystem::create_directories(previews);
    for (const gen::Font& font : fonts) {
      // Text modes show 8-row fonts in 8-dot cells, the taller ones in 9-dot cells.
      const CellWidth width = font.cell.height == 8 ? CellWidth::Eight : CellWidth::Nine;
      gen::writeChart(previews / (font.name + "_chart.png"), font, width);
      gen::writeSample(previews / (font.name + "_sample.png"), font, width, kSample);
    }
  } catch (const std::exception& e) {
    // The source is written before the previews, so a failure here can still leave a new OUT_CPP
    // behind.
    std::fprintf(stderr, "kv9_fontgen: %s\n", e.what());
    return 1;
  }
  return 0;
}
