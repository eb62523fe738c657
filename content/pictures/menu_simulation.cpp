// What the reader makes of the menu background: the title list drawn on the
// cleared paper, with one entry under the keyboard highlight bar.

#include <array>
#include <string_view>

#include "content/pictures/caption_font.h"
#include "content/pictures/menu_layout.h"
#include "content/pictures/pictures.h"

namespace kv9::pictures {

namespace {

using namespace menu;

struct Line {
  bool heading;
  std::string_view text;
};

constexpr std::array<Line, 12> kLines = {{
    {true, "Vorwort & Intern"},
    {false, "Vorwort äh -bild"},
    {false, "Impressum"},
    {true, "Szene"},
    {false, "Partyreport: Die große Winterparty"},
    {false, "Charts der Ausgabe 8"},
    {false, "(Sui)cider: Metallica"},
    {true, "Software"},
    {false, "Test: Drei neue Tracker im Vergleich"},
    {false, "Kurs: Sterne und Plasmen in Assembler"},
    {true, "Werbung"},
    {false, "Werbung: Die KORVANTE-Mailbox!!!"},
}};

// The shadow square sits one pixel right and down. The pattern has a solid top row and left
// column, and the shadow shows through the holes of its checkerboard.
void bullet(Canvas& c, int x, int y) {
  c.fillRect(x + 1, y + 1, x + 6, y + 6, kShadow);
  for (int dy = 0; dy < 6; ++dy)
    for (int dx = 0; dx < 6; ++dx)
      if ((dx + dy) % 2 == 0 || dy == 0 || dx == 0) c.set(x + dx, y + dy, kBullet);
}

}  // namespace

Canvas simulateMenu(const Canvas& menuScreen) {
  Canvas c = menuScreen;
  c.fillRect(kTitleX1, kTitleY1, kTitleX2, kTitleY2, kPaper);
  // Twelve lines at 18 pixels start at row 219 and end by row 434, inside the paper that stops at
  // 476.
  int y = kTitleY1 + 6;
  int barRow = -1;
  for (size_t i = 0; i < kLines.size(); ++i) {
    const Line& line = kLines[i];
    if (line.heading) {
      drawText(c, 16, y, line.text, kHeading);
    } else {
      bullet(c, 30, y + 6);
      drawText(c, 44, y, line.text, kEntry);
      // The index counts headings too. If it fell on a heading, barRow would stay -1 and no bar
      // would be drawn.
      if (i == 5) barRow = y;
    }
    y += 18;
  }
  // XOR with 4 turns paper 15 into 11 and entry text 4 into 0; applying it again would restore
  // both.
  if (barRow >= 0)
    for (int yy = barRow; yy < barRow + 17; ++yy)
      for (int x = 26; x < 380; ++x) c.set(x, yy, c.at(x, yy) ^ kEntry);
  return c;
}

}  // namespace kv9::pictures
