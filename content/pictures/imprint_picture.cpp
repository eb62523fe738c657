// kv9impr.pcx: the imprint. The reader flashes the colour of the line
// "Taste drücken!" (found at the pixel (45, 445)) between black and the
// colour of the heading's underline at (65, 139).

#include <array>
#include <stdexcept>
#include <string_view>

#include "content/pictures/bevel.h"
#include "content/pictures/caption_font.h"
#include "content/pictures/chrome.h"
#include "content/pictures/floppy.h"
#include "content/pictures/logo_font.h"
#include "content/pictures/noise.h"
#include "content/pictures/paint.h"
#include "content/pictures/pictures.h"

namespace kv9::pictures {

namespace {

constexpr int kBlack = 0, kInk = 1, kNavy = 2, kBlue = 3, kSky = 4, kPale = 6, kGrey = 7, kWhite = 8,
              kYellow = 9, kOrange = 10, kBrown = 11, kCyan = 12, kWine = 13, kFlash = 14, kSilver = 15;

// The pixels the reader looks at.
constexpr int kFlashX = 45, kFlashY = 445;
// Must stay inside the underline that paintHeading draws, x 40 to 600 and y 138 to 140.
constexpr int kFlashColourX = 65, kFlashColourY = 139;

void setPalette(Palette& p) {
  p.set(kBlack, {0, 0, 0});
  p.set(kInk, {8, 12, 40});
  p.set(kNavy, {20, 32, 88});
  p.set(kBlue, {44, 72, 160});
  p.set(kSky, {92, 136, 216});
  p.set(5, {0, 0, 0});  // the reader forces it to black
  p.set(kPale, {172, 204, 244});
  p.set(kGrey, {128, 132, 156});
  p.set(kWhite, {252, 252, 248});
  p.set(kYellow, {252, 216, 64});
  p.set(kOrange, {232, 124, 28});
  p.set(kBrown, {112, 52, 20});
  p.set(kCyan, {88, 208, 216});
  p.set(kWine, {128, 28, 64});
  // The same colour as kYellow, but an entry of its own: a change to entry 14 reaches only the
  // prompt, while the heading and its underline keep theirs.
  p.set(kFlash, {252, 216, 64});
  p.set(kSilver, {200, 204, 224});
}

// Starts at row 2 because paintImprint blackens rows 0 and 1 itself. The weave recolours only kInk
// pixels, so the other colours of the gradient stay as they are, and it skips rows 10 to 86, where
// kInk belongs to the bar. On row 90 it can hit x = 6, 14, 22 and so on.
void paintBackground(Canvas& c) {
  static constexpr std::array<uint8_t, 4> ramp = {kNavy, kInk, kInk, kBlack};
  verticalGradient(c, 0, 2, 639, 479, ramp);
  // A copper bar behind the logo.
  static constexpr std::array<uint8_t, 5> bar = {kInk, kWine, kOrange, kWine, kInk};
  verticalGradient(c, 0, 10, 639, 86, bar);
  // A fine diagonal weave keeps the dark ground from looking empty.
  for (int y = 2; y < 480; ++y)
    for (int x = 0; x < 640; ++x)
      if ((x + y) % 8 == 0 && c.at(x, y) == kInk && (y < 10 || y > 86)) c.set(x, y, kNavy);
}

void paintPanel(Canvas& c) {
  bevelBox(c, 14, 94, 625, 466, kBlue, kBlack, 2);
  // The inner frame swaps the two colours of the outer one, so the pair reads as a groove and not
  // as a raised edge.
  bevelBox(c, 17, 97, 622, 463, kBlack, kBlue, 1);
}

void paintLogo(Canvas& c) {
  static constexpr std::array<uint8_t, 6> sky = {kInk, kNavy, kBlue, kSky, kPale, kWhite};
  static constexpr std::array<uint8_t, 4> ground = {kBrown, kOrange, kYellow, kWhite};
  static constexpr std::array<uint8_t, 5> rim = {kInk, kNavy, kGrey, kSilver, kWhite};
  ChromeStyle chrome{sky, ground, rim};
  chrome.horizon = 0.5;
  chrome.bevel = 2.5;
  chrome.outline = kBlack;
  chrome.outlineWidth = 2;
  chrome.shadow = kBlack;
  chrome.shadowDx = 4;
  chrome.shadowDy = 4;
  // Ten rows of 6.5 pixels make the mask 65 high, so from y = 16 it ends at row 80, within the
  // bar's rows 10 to 86. The slant of 0.2 adds 13 pixels to its width.
  Mask logo = LogoFont::standard().render("KORVANTE 9", 6.5, 6.5, 0.2);
  paintChrome(c, logo, (640 - logo.width()) / 2, 16, chrome);
}

void paintHeading(Canvas& c) {
  Mask heading = largeText("Impressum", 1);
  // dilated keeps the size of the mask, so the outline and the letters share one origin. The
  // outline has to go first, or it would cover the gold.
  paintMask(c, heading.dilated(1), 40, 102, kBlack);
  static constexpr std::array<uint8_t, 3> gold = {kYellow, kYellow, kOrange};
  // The fill works in canvas coordinates, hence y - 102: row 102 is the start of the ramp and row
  // 118 its middle.
  paintMask(c, heading, 40, 102, [&](int x, int y) { return dither(gold, (y - 102) / 32.0, x, y); });
  // The underline carries the colour the flashing line borrows.
  c.fillRect(40, 138, 600, 140, kYellow);
  // A shadow one pixel below and to the right of the underline, clear of the sampled pixel.
  c.hline(41, 601, 141, kBlack);
  c.vline(601, 139, 141, kBlack);
  // Stops the generator when the underline has been moved off the sampled pixel. The check runs
  // here, so the painters called later must keep off that pixel.
  if (c.at(kFlashColourX, kFlashColourY) != kYellow) throw std::logic_error("flash colour pixel missed");
}

struct Credit {
  std::string_view role, names;
};

constexpr std::array<Credit, 7> kCredits = {{
    {"Chefredaktion", "Vorpalix"},
    {"Code", "Vorpalix, Fifo"},
    {"Grafik", "Kralle"},
    {"Musik", "Tonfisch"},
    {"Artikel", "Archi, Buddha, Umbo, Zapper"},
    {"Vertrieb", "Schnecke"},
    {"Korrektur", "Archi"},
}};

void paintCredits(Canvas& c) {
  const CaptionFont& font = CaptionFont::standard();
  int y = 156;
  for (const Credit& credit : kCredits) {
    // Roles end at x = 212 and names start at 224, which leaves a gap of 12 pixels whatever the
    // length of the role. Seven rows of 20 start at 156 to 276, above the rule at 306.
    drawText(c, 212 - font.textWidth(credit.role), y, credit.role, kCyan, kBlack);
    drawText(c, 224, y, credit.names, kWhite, kBlack);
    y += 20;
  }
}

void paintDisk(Canvas& c) {
  static constexpr std::array<uint8_t, 4> body = {kInk, kNavy, kBlue, kSky};
  static constexpr std::array<uint8_t, 3> metal = {kGrey, kSilver, kWhite};
  FloppyStyle style{body, metal};
  style.outline = kBlack;
  style.window = kInk;
  style.label = kWhite;
  style.labelLines = kPale;
  style.labelInk = kWine;
  drawFloppy(c, 486, 160, 118, style, "KORVANTE 9");
}

void paintContact(Canvas& c) {
  c.hline(40, 600, 306, kBlue);
  c.hline(40, 600, 307, kInk);
  struct Row {
    std::string_view label, text;
  };
  static constexpr std::array<Row, 4> rows = {{
      {"Post", "KORVANTE-Redaktion, Postfach 1234, 70000 Musterstadt"},
      {"Mailbox", "KORVANTE-BOX, Tel. 0711/000000 - 24 h, 14400 Baud"},
      {"Fido", "Point 2:2499/999.9 - Netmail an Vorpalix"},
      {"Bezug", "Diskette mit frankiertem Rückumschlag einsenden"},
  }};
  // Uses the same two columns as paintCredits, so both tables line up. The rows start at 320, 340,
  // 360 and 380, above the centred line at 408 and the prompt at 438.
  const CaptionFont& font = CaptionFont::standard();
  int y = 320;
  for (const Row& row : rows) {
    drawText(c, 212 - font.textWidth(row.label), y, row.label, kCyan, kBlack);
    drawText(c, 224, y, row.text, kSilver, kBlack);
    y += 20;
  }
  drawTextCentred(c, 320, 408, "Kopieren erwünscht - Verkaufen verboten!", kSky, kBlack);
}

void paintPrompt(Canvas& c) {
  static constexpr std::string_view prompt = "Taste drücken!";
  Mask mask = CaptionFont::standard().render(prompt);
  // The T's stem sits on the pixel the reader samples.
  const int x = kFlashX - 3, y = kFlashY - 7;
  // With x = 42 and y = 438 this tests mask pixel (3, 7). A change to the caption font that leaves
  // it unset fails here, before a picture is written whose sampled pixel shows the background.
  if (!mask.at(kFlashX - x, kFlashY - y)) throw std::logic_error("flash pixel is not on the prompt");
  // The shadow goes first; painted second, its black could replace letter pixels, the sampled one
  // among them.
  paintMask(c, mask, x + 1, y + 1, kBlack);
  paintMask(c, mask, x, y, kFlash);
}

}  // namespace

Canvas paintImprint() {
  Canvas c(640, 480, 16);
  setPalette(c.palette());
  paintBackground(c);
  paintPanel(c);
  paintLogo(c);
  paintHeading(c);
  paintCredits(c);
  paintDisk(c);
  paintContact(c);
  paintPrompt(c);
  // Last, so that the two rows the background left out end up black whatever was painted before.
  c.fillRect(0, 0, 639, 1, kBlack);
  return c;
}

}  // namespace kv9::pictures
