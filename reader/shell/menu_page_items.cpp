// What stands on the two menu pages, in drawing order. Entries of page 0
// lie at y = 230 + 10r, those of page 1 at y = 235 + 10r (r the bar's row).

#include <array>

#include "reader/shell/menu_pages.h"

namespace kv9::reader::menu {
namespace {

using shell::cp437;

// Leaves the content key empty, which is how ItemTitle knows to draw the text converted here.
constexpr MenuItem Entry(int16_t x, int16_t y, shell::Cp437Title title) { return {x, y, ItemKind::Entry, title, {}}; }
// The kind sends the item to DrawMenuHeading, which draws no bullet and changes the drawing
// colour; DrawMenuPage sets it back to 4 for the entries that follow.
constexpr MenuItem Heading(int16_t x, int16_t y, shell::Cp437Title text) { return {x, y, ItemKind::Heading, text, {}}; }
// An entry whose title is the content, found by its key.
constexpr MenuItem ContentEntry(int16_t x, int16_t y, std::string_view key) {
  // The text stays empty and the key decides: ItemTitle looks the title up each time the page is
  // drawn.
  return {x, y, ItemKind::Entry, {}, key};
}

// Nothing in the code ties this table to the hot spots, so a moved or added entry needs its row
// changed there too: y = 300 is row (300 - 230) / 10 = 7, the @WC3> article in the left column.
// Headings sit between rows, as 245 does at row 1.5, and have no hot spot. The x values 30 and 320
// are those of kColumnX, so the bullets lie under the clickable ranges.
constexpr std::array kPage0 = {
    Entry(30, 230, cp437("Vorwort zu dieser Ausgabe")),
    Heading(30, 245, cp437("Rund um den Compi")),
    ContentEntry(30, 260, "@Rvx>"),
    Entry(30, 270, cp437("Computer 94 - Die Messe")),
    Entry(30, 280, cp437("Computer 94 - Die Coma Pardy")),
    Entry(30, 290, cp437("About CompuServe")),
    Entry(30, 300, cp437("Test: Wing Commander III")),
    Entry(30, 310, cp437("Computer und Esoterik!?!")),
    Entry(30, 320, cp437("Sendungen rund um den Compi")),
    ContentEntry(30, 330, "@fido>"),
    Entry(30, 340, cp437("Nicht ausgereift: PC-Übersetzer")),
    Entry(30, 350, cp437("...und noch ein paar Spiele-Tips")),
    Entry(30, 360, cp437("Winmap - der PC-Straßenatlas")),
    Entry(30, 370, cp437("Profis am Werk")),
    Entry(30, 380, cp437("Und nochmal ein paar DAUs...")),
    Entry(30, 390, cp437("Erfahrungen mit Vobis")),
    Entry(30, 400, cp437("Teuer & nutzlos")),
    ContentEntry(30, 410, "@EMS>"),
    Entry(30, 420, cp437("So wird gepackt")),
    Entry(30, 430, cp437("Die Party 4-Results")),
    Entry(320, 230, cp437("Die Hobby & Elektronik")),
    Entry(320, 240, cp437("Die Pentium-Fehlerstory")),
    Entry(320, 250, cp437("Jetzt spreche ich!")),
    Entry(320, 260, cp437("First in - First out")),
    Heading(320, 285, cp437("Technik/Tips und Tricks/...")),
    Entry(320, 300, cp437("Der Straßenzustandsbericht")),
    Entry(320, 310, cp437("Eine Panne im Ländle")),
    Entry(320, 320, cp437("Peugeot 205 New Look")),
    Heading(320, 355, cp437("Brief-und Rollenspiele")),
    Entry(320, 370, cp437("Die Schwertmeister-Regeln")),
    Entry(320, 380, cp437("Meista, mach ma wieda was!")),
    Entry(320, 390, cp437("Rollenspiel mit Teddybären")),
};

// The heading takes the top at y = 230, so the first entry is at 245, which is row (245 - 235) /
// 10 = 1; SwitchMenuPage relies on this when it puts the bar on row 1 of this page. The last
// entry, at 435, is row 20 and matches the quit hot spot. The item with kPictureTitleKey, at 265,
// is row 3 on the right, whose hot spot names the same picture file.
constexpr std::array kPage1 = {
    Heading(30, 230, cp437("Alles, jedes und mehr")),
    Entry(30, 245, cp437("Ein Psychopath meldet sich zu Wort")),
    Entry(30, 255, cp437("Outen ist in")),
    Entry(30, 265, cp437("Wahlhelfer in Aktion")),
    Entry(30, 275, cp437("Wien - die andere Seite")),
    Entry(30, 285, cp437("Heuchler - Teil 2")),
    ContentEntry(30, 295, "@Teefau>"),
    ContentEntry(30, 305, "@Intaviu>"),
    Entry(30, 315, cp437("Fan-Service näher beleuchtet")),
    Entry(30, 325, cp437("Kurzgeschichte")),
    Entry(30, 335, cp437("Der Club der toten Dichter")),
    Entry(30, 345, cp437("Noch'n Rückblick auf die Wahl")),
    ContentEntry(30, 355, "@Buddha>"),
    Entry(30, 365, cp437("Zivildienst")),
    ContentEntry(30, 375, "@Leiden>"),
    Entry(30, 385, cp437("Die Sozialpädagogenkolumne")),
    Entry(30, 395, cp437("Tips für den Auszug")),
    Heading(320, 230, cp437("Artworks")),
    Entry(320, 245, cp437("Vorwort äh -bild")),
    Entry(320, 255, cp437("(Sui)cider: Metallica")),
    ContentEntry(320, 265, kPictureTitleKey),
    Heading(320, 300, cp437("Der ganze Rest")),
    Entry(320, 315, cp437("Das Vorpalix-Lexikon")),
    ContentEntry(320, 325, "@Sammel>"),
    ContentEntry(320, 335, "@ChaVor>"),
    Entry(320, 345, cp437("Die aktuellen Charts")),
    Entry(320, 355, cp437("Platte Tests")),
    Entry(320, 365, cp437("Die Kleinanzeigen")),
    Entry(320, 375, cp437("Die Kochecke")),
    Entry(320, 385, cp437("Wir über uns")),
    Entry(320, 395, cp437("Impressum")),
    Entry(320, 435, cp437("Ende!!!")),
};

}  // namespace

// The spans point into constant tables with static storage, so they stay valid after the return.
// Another page number gives an empty span, and a loop over it draws nothing.
std::span<const MenuItem> MenuPageItems(int page) {
  if (page == 0) return kPage0;
  if (page == 1) return kPage1;
  return {};
}

}  // namespace kv9::reader::menu
