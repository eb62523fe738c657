// kv9_fontgen SHEETS_DIR OUT_CPP PREVIEW_DIR
// Builds the four fonts from their glyph sheets, writes the C++ tables and
// preview images of each font.

#include "content/common/output.h"
#include "content/fonts/gen/cpp_source.h"
#include "content/fonts/gen/font_set.h"
#include "content/fonts/gen/preview.h"

#include <cstdio>
#include <exception>
#include <filesystem>

namespace {

using kv9::fonts::gen::CellWidth;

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
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s SHEETS_DIR OUT_CPP PREVIEW_DIR\n", argv[0]);
    return 2;
  }
  namespace gen = kv9::fonts::gen;
  try {
    const gen::FontSet set = gen::buildFontSet(argv[1]);
    const std::vector<gen::Table> tables = {
        {"bios8x16", 16, gen::flatten(set.bios8x16)},
        {"bios8x14", 14, gen::flatten(set.bios8x14)},
        {"bios8x8", 8, gen::flatten(set.bios8x8)},
        {"readerText8x16", 16, gen::flatten(set.readerText8x16)},
    };
    kv9::content::writeFile(argv[2], gen::cppSource(tables));

    const std::filesystem::path previews = argv[3];
    std::filesystem::create_directories(previews);
    const std::pair<const gen::Font*, CellWidth> shown[] = {
        {&set.bios8x16, CellWidth::Nine},
        {&set.bios8x14, CellWidth::Nine},
        {&set.bios8x8, CellWidth::Eight},
        {&set.readerText8x16, CellWidth::Nine},
    };
    for (const auto& [font, width] : shown) {
      gen::writeChart(previews / (font->name + "_chart.png"), *font, width);
      gen::writeSample(previews / (font->name + "_sample.png"), *font, width, kSample);
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "kv9_fontgen: %s\n", e.what());
    return 1;
  }
  return 0;
}
